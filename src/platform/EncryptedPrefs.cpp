/*
 * Derives two subkeys from a password and salt, then uses them to hash entry names and seal entry
 * values on their way to PlayerPrefs. Each pair has one shared future in a process-wide map, which
 * keysOf fills from either StartPrepared or Init. Init selects a pair, and reads and writes then
 * reach its keys through activeKeys, which may derive them on the spot or wait. The maps, lists
 * and selection are function-local statics without locks, so callers must stay on one thread.
 */
#include "platform/EncryptedPrefs.hpp"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>
#include <iostream>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/BackgroundWork.hpp"
#include "platform/PlayerPrefs.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

using Key = std::array<unsigned char, 32>;

struct DerivedKeys {
    Key keyHashing{};
    Key valueSealing{};
};

// Subkey context of crypto_kdf: exactly crypto_kdf_CONTEXTBYTES (8) characters.
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "FwPrefs1";
// The context and these ids are inputs of the derivation. Changing one gives other subkeys, so
// entries already stored would no longer be found or would no longer open.
constexpr uint64_t kKeyHashingSubkey = 1;
constexpr uint64_t kValueSealingSubkey = 2;

// The keys of one (password, salt) pair: derived, being derived on a worker thread, or to be
// derived by the first caller that needs them. Empty when the derivation failed.
using KeysOnTheirWay = std::shared_future<std::optional<DerivedKeys>>;

// Entries are never erased, and a std::map keeps its nodes in place when others are added.
// selectedKeys relies on both, because it points straight at an element.
std::map<std::pair<std::string, std::string>, KeysOnTheirWay>& derivedKeyCache() {
    static std::map<std::pair<std::string, std::string>, KeysOnTheirWay> cache;
    return cache;
}

using Pair = std::pair<std::string, std::string>;

// The pairs whose keys were given (or promised) to a worker thread.
std::set<Pair>& preparedPairs() {
    // A pair stays here after its derivation ends, so IsPrepared keeps answering true for it.
    static std::set<Pair> pairs;
    return pairs;
}

// The pairs promised to a worker that has not started yet (PrepareLater).
std::vector<Pair>& pendingPairs() {
    static std::vector<Pair> pairs;
    return pairs;
}

// The selected pair's keys (null before Init or after a failed one).
const KeysOnTheirWay*& selectedKeys() {
    static const KeysOnTheirWay* selected = nullptr;
    return selected;
}

bool startSodium() {
    // sodium_init returns 1 when the library was already started, which counts as success. The
    // static keeps the first outcome, so a failed start is not retried.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::optional<DerivedKeys> derive(std::string_view password, std::string_view salt) {
    // crypto_pwhash takes a salt of one fixed size; hashing lets the salt text have any length.
    std::array<unsigned char, crypto_pwhash_SALTBYTES> saltBytes{};
    crypto_generichash(saltBytes.data(), saltBytes.size(),
                       reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), nullptr, 0);
    Key master{};
    // The limits and the algorithm shape the result as much as the password does: with other
    // values, existing entries become unreadable.
    if (crypto_pwhash(master.data(), master.size(), password.data(), password.size(), saltBytes.data(),
                      crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return std::nullopt;  // out of memory
    DerivedKeys keys;
    crypto_kdf_derive_from_key(keys.keyHashing.data(), keys.keyHashing.size(), kKeyHashingSubkey, kKdfContext,
                               master.data());
    crypto_kdf_derive_from_key(keys.valueSealing.data(), keys.valueSealing.size(), kValueSealingSubkey,
                               kKdfContext, master.data());
    // An ordinary memset just before the return could be optimised away; this call is not.
    sodium_memzero(master.data(), master.size());
    return keys;
}

void reportDerivationFailure() {
    std::cerr << "EncryptedPrefs: not enough memory to derive the key; encrypted entries are unavailable\n";
}

// The selected keys, once derived (derives them, or waits for a worker still at work); null when
// none are selected or their derivation failed.
const DerivedKeys* activeKeys() {
    const KeysOnTheirWay* selected = selectedKeys();
    if (!selected) return nullptr;
    // On a deferred future, get() runs derive here, on the calling thread. The reference points
    // into the future's shared state, which the cache keeps alive, so the returned pointer stays
    // valid.
    const std::optional<DerivedKeys>& keys = selected->get();
    if (keys) return &*keys;
    reportDerivationFailure();
    // With the selection dropped, later calls return null at once and the message is not repeated
    // for every entry.
    selectedKeys() = nullptr;
    return nullptr;
}

std::string storedKey(const DerivedKeys& keys, std::string_view key) {
    std::array<unsigned char, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(key.data()),
                       key.size(), keys.keyHashing.data(), keys.keyHashing.size());
    // Two digits for each of the 32 bytes, plus the NUL that sodium_bin2hex writes: the name is 64
    // characters long.
    std::array<char, 32 * 2 + 1> hex{};
    sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
    return std::string(hex.data());
}

// The box is the 24-byte nonce, the ciphertext and a 16-byte tag. A 5-byte value gives 24 + 5 + 16
// = 45 bytes, which is 60 base64 characters; the encoded length is 61 because it counts the NUL.
std::string seal(const DerivedKeys& keys, const std::string& stored, std::string_view value) {
    static const char nothing = '\0';
    if (value.data() == nullptr) value = std::string_view(&nothing, 0);
    constexpr size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    std::vector<unsigned char> box(nonceSize + value.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    // A nonce must not repeat under one key. At 24 bytes, random ones can be drawn without keeping
    // a counter, and sealing the same value twice gives different texts.
    randombytes_buf(box.data(), nonceSize);
    unsigned long long sealedSize = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        box.data() + nonceSize, &sealedSize, reinterpret_cast<const unsigned char*>(value.data()),
        value.size(), reinterpret_cast<const unsigned char*>(stored.data()), stored.size(), nullptr,
        box.data(), keys.valueSealing.data());
    box.resize(nonceSize + sealedSize);
    std::string text(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating NUL
    return text;
}

// Reverses seal. Empty text, bad base64, a short box and a failed authentication all give nullopt,
// so the caller cannot tell them apart.
std::optional<std::string> unseal(const DerivedKeys& keys, const std::string& stored,
                                  const std::string& text) {
    constexpr size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    if (text.empty()) return std::nullopt;
    // Base64 text is longer than what it decodes to, so its own length is room enough.
    std::vector<unsigned char> box(text.size());
    size_t boxSize = 0;
    // No characters are ignored and no end pointer is passed, so a stray space or trailing text
    // makes the decoding fail.
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &boxSize, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    // An empty value still takes 24 + 16 = 40 bytes. Anything shorter would make the unsigned
    // subtraction below wrap round to a huge size.
    if (boxSize < nonceSize + crypto_aead_xchacha20poly1305_ietf_ABYTES) return std::nullopt;
    std::string plain(boxSize - nonceSize - crypto_aead_xchacha20poly1305_ietf_ABYTES, '\0');
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainSize,
                                                   nullptr, box.data() + nonceSize, boxSize - nonceSize,
                                                   reinterpret_cast<const unsigned char*>(stored.data()),
                                                   stored.size(), box.data(), keys.valueSealing.data()) != 0)
        return std::nullopt;
    plain.resize(plainSize);
    return plain;
}

// The first call for a pair decides how it is launched; later calls get the same future whatever
// `when` they pass.
KeysOnTheirWay& keysOf(std::string_view password, std::string_view salt, std::launch when) {
    auto id = std::make_pair(std::string(password), std::string(salt));
    auto& cache = derivedKeyCache();
    auto found = cache.find(id);
    if (found != cache.end()) return found->second;
    // The lambda owns copies of both strings, since it may run long after the caller's views have
    // gone.
    auto derivation =
        std::async(when, [password = id.first, salt = id.second] { return derive(password, salt); });
    return cache.emplace(std::move(id), derivation.share()).first->second;
}

}  // namespace

void EncryptedPrefs::Prepare(std::string_view password, std::string_view salt) {
    PrepareLater(password, salt);
    StartPrepared();
}

void EncryptedPrefs::PrepareLater(std::string_view password, std::string_view salt) {
    if (!startSodium()) return;  // Init reports it
    Pair id{password, salt};
    // The insert runs only when the cache lacks the pair, so a pair that Init brought in first is
    // not marked as prepared.
    if (derivedKeyCache().contains(id) || !preparedPairs().insert(id).second) return;
    pendingPairs().push_back(std::move(id));
}

void EncryptedPrefs::StartPrepared() {
    for (const Pair& id : pendingPairs()) keysOf(id.first, id.second, BackgroundWork::kLaunch);
    pendingPairs().clear();
}

bool EncryptedPrefs::Init(std::string_view password, std::string_view salt) {
    // Cleared first, so that every failing return leaves no pair selected.
    selectedKeys() = nullptr;
    if (!startSodium()) {
        std::cerr << "EncryptedPrefs: libsodium could not start; encrypted entries are unavailable\n";
        return false;
    }
    // For a new pair this only stores a deferred future. Its status is then `deferred`, and a
    // running worker's is `timeout`; neither is `ready`, so get() is not called below and Init
    // does not block.
    const KeysOnTheirWay& keys = keysOf(password, salt, std::launch::deferred);
    // A derivation that already ran and failed is reported now; one still to come, when needed.
    const bool ready = keys.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (ready && !keys.get()) {
        reportDerivationFailure();
        return false;
    }
    selectedKeys() = &keys;
    return true;
}

bool EncryptedPrefs::IsInitialised() {
    return activeKeys() != nullptr;
}

namespace {
// A zero wait only asks for the state; it neither blocks nor starts a deferred derivation.
std::future_status statusOf(const KeysOnTheirWay& keys) {
    return keys.wait_for(std::chrono::seconds(0));
}
}  // namespace

bool EncryptedPrefs::IsPrepared(std::string_view password, std::string_view salt) {
    return preparedPairs().contains(Pair(password, salt));
}

bool EncryptedPrefs::IsDeriving(std::string_view password, std::string_view salt) {
    const Pair id(password, salt);
    if (std::find(pendingPairs().begin(), pendingPairs().end(), id) != pendingPairs().end()) return true;
    const auto found = derivedKeyCache().find(id);
    return found != derivedKeyCache().end() && statusOf(found->second) == std::future_status::timeout;
}

void EncryptedPrefs::AwaitPrepared() {
    StartPrepared();
    // Deferred entries are passed over, because wait() on one would run its derivation here.
    for (const auto& [pair, keys] : derivedKeyCache())
        if (statusOf(keys) == std::future_status::timeout) keys.wait();
}

std::optional<std::string> EncryptedPrefs::StoredKeyFor(std::string_view key) {
    if (!activeKeys()) return std::nullopt;
    return storedKey(*activeKeys(), key);
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    const DerivedKeys* keys = activeKeys();
    if (!keys) return;
    // The same text serves as the entry's name and as the data authenticated with the value, so
    // open must compute it identically.
    const std::string stored = storedKey(*keys, key);
    PlayerPrefs::SetString(stored, seal(*keys, stored, value));
}

// GetString and HasKey both read through here, so even a HasKey call decrypts the value and may
// write a recovered one back.
std::optional<std::string> EncryptedPrefs::open(std::string_view key) {
    const DerivedKeys* keys = activeKeys();
    if (!keys) return std::nullopt;
    const std::string stored = storedKey(*keys, key);
    if (!PlayerPrefs::HasKey(stored)) return std::nullopt;
    std::optional<std::string> value = unseal(*keys, stored, PlayerPrefs::GetString(stored));
    PreferenceStore* store = PlayerPrefs::store();
    if (value || !store) return value;
    // One damaged byte makes a sealed value fail to open: that is damage, never a silent default
    // written back over it. The write journal may hold the value last committed.
    std::optional<std::string> journaled = store->journaledString(stored);
    // The journal's text passes the same authentication, so a damaged copy there is refused too.
    if (journaled) value = unseal(*keys, stored, *journaled);
    store->entryDamaged("an encrypted entry does not open", value.has_value());
    // The sealed text goes back as it was, without a new nonce. A value at this point can only
    // have come from the journal, so `journaled` is set.
    if (value) PlayerPrefs::SetString(stored, *journaled);
    return value;
}

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<std::string> value = open(key);
    return value ? *value : std::string(defaultValue);
}

bool EncryptedPrefs::HasKey(std::string_view key) {
    return open(key).has_value();
}

void EncryptedPrefs::DeleteKey(std::string_view key) {
    // Only the name is needed, so an entry that no longer opens can still be deleted.
    if (const DerivedKeys* keys = activeKeys()) PlayerPrefs::DeleteKey(storedKey(*keys, key));
}
