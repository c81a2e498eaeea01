/*
 * Queues typed text and editing keys for the one focused object until take() empties the queue.
 * Each entry passes through push(), which drops it while nothing has focus. Changing the focus
 * clears the queue, so a new receiver does not get text typed for the old one.
 */
#include "engine/TextInput.hpp"

#include "engine/Ref.hpp"
#include "engine/RunScopedState.hpp"

namespace {
std::vector<TextInput::Entry>& queue() {
    static std::vector<TextInput::Entry> entries;
    return entries;
}

// Held as a Ref, so wanted() turns false once the focused object is destroyed.
Ref<Object>& receiver() {
    static Ref<Object> focused;
    return focused;
}
}  // namespace

const bool TextInput::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] {
    receiver() = nullptr;
    queue().clear();
});

void TextInput::push(Entry e) {
    if (!wanted()) return;
    queue().push_back(std::move(e));
}

void TextInput::type(const std::string& utf8) {
    if (!utf8.empty()) push({Kind::Text, utf8});
}

void TextInput::backspace() {
    push({Kind::Backspace, {}});
}

void TextInput::submit() {
    push({Kind::Submit, {}});
}

bool TextInput::wanted() {
    return focus() != nullptr;
}

void TextInput::setFocus(Object* object) {
    receiver() = object;
    clear();
}

Object* TextInput::focus() {
    return receiver().get();
}

std::vector<TextInput::Entry> TextInput::take() {
    std::vector<Entry> out;
    out.swap(queue());
    return out;
}

void TextInput::clear() {
    queue().clear();
}
