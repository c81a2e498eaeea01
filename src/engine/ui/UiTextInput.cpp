/*
 * Keeps typed text, backspaces and submits in one shared queue, in order of arrival, until take()
 * hands them over.
 */
#include "engine/ui/UiTextInput.hpp"

#include "engine/ui/InputField.hpp"

namespace {
std::vector<UiTextInput::Entry>& queue() {
    static std::vector<UiTextInput::Entry> entries;
    return entries;
}
}  // namespace

void UiTextInput::push(Entry e) {
    // Input that arrives while no field has focus is dropped, not saved for the next field.
    if (!wanted()) return;
    queue().push_back(std::move(e));
}

void UiTextInput::type(const std::string& utf8) {
    if (!utf8.empty()) push({Kind::Text, utf8});
}

void UiTextInput::backspace() {
    push({Kind::Backspace, {}});
}

void UiTextInput::submit() {
    push({Kind::Submit, {}});
}

bool UiTextInput::wanted() {
    return InputField::focused() != nullptr;
}

std::vector<UiTextInput::Entry> UiTextInput::take() {
    std::vector<Entry> out;
    // Swapping empties the queue as it is read, so no entry is delivered twice.
    out.swap(queue());
    return out;
}

void UiTextInput::clear() {
    queue().clear();
}
