#pragma once

#include <optional>
#include <string>
#include <string_view>

// An encrypting layer over the preference store (PlayerPrefs), for entries a player should not
// be able to read or edit by opening the store file: the energy engine's amount, last-added
// moment and last-closed time.
//
// Both key and value are protected with a password and a salt (settings, never literals):
//   - one master key is derived from them with Argon2id (crypto_pwhash; the salt text is hashed
//     to the salt size), once per (password, salt) pair in the process, then cached;
//   - two subkeys are derived from it (crypto_kdf): one for keys, one for values;
//   - a stored key is the keyed BLAKE2b hash of the logical key, in hex, so that lookups work
//     without keeping the logical key anywhere;
//   - a stored value is base64(nonce || XChaCha20-Poly1305 ciphertext) with a fresh random nonce,
//     authenticated together with its stored key, so a value copied under another key, a
//     tampered value or one written with other settings fails to open.
// A value that fails to open reads as missing. Before Init nothing is read or written.
// Main thread only, like PlayerPrefs.
//
// Deriving the master key takes most of a tenth of a second, by design of Argon2id, so it is
// never done before it is needed: Init only selects the pair, and the first call that needs the
// key derives it (once per pair and process). The app names the pair as soon as it knows the
// settings and starts the derivation on a worker thread at the end of the first frame
// (PrepareLater, StartPrepared); a call that needs the key then waits for the worker if it is
// still at work. Callers that must not wait (a frame) ask IsDeriving first.
class EncryptedPrefs {
  public:
    EncryptedPrefs() = delete;

    // Starts deriving the key of (password, salt) on a worker thread, unless it is known or on
    // its way already. Returns at once.
    static void Prepare(std::string_view password, std::string_view salt);
    // The same, with the worker started by StartPrepared: the derivation's 64 MiB of memory
    // would slow what runs beside it (the first frame). The pair counts as on its way at once.
    static void PrepareLater(std::string_view password, std::string_view salt);
    // Starts the derivations PrepareLater left waiting.
    static void StartPrepared();
    // Selects the password and salt the following calls use; cheap. False when libsodium could
    // not start, or when the key of that pair could not be derived before; a derivation that
    // fails later (out of memory) has the same effect: the layer reads nothing and writes nothing.
    static bool Init(std::string_view password, std::string_view salt);
    // True when a pair is selected and its key is derived (derives it, or waits for it, first).
    static bool IsInitialised();
    // True when the key of (password, salt) was given to a worker thread (Prepare), done or not.
    static bool IsPrepared(std::string_view password, std::string_view salt);
    // True while the key of (password, salt) is being derived on a worker thread, or waits for
    // StartPrepared: a read or write of that pair now would wait for it. Neither call waits.
    static bool IsDeriving(std::string_view password, std::string_view salt);
    // Starts what waits for StartPrepared and waits for every derivation a worker thread has on
    // its way (headless runs, so that what reads the entries does so in the same frame every time).
    static void AwaitPrepared();

    // Encrypts and stores the entry; nothing before Init or when the key could not be derived.
    static void SetString(std::string_view key, std::string_view value);
    // The decrypted value, or `defaultValue` when the entry is missing or fails to open.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // True when the entry exists and opens with the current password and salt.
    static bool HasKey(std::string_view key);
    // Nothing before Init or when the key could not be derived.
    static void DeleteKey(std::string_view key);

    // The key under which `key` is stored in the preference store (nullopt before Init).
    static std::optional<std::string> StoredKeyFor(std::string_view key);

  private:
    static std::optional<std::string> open(std::string_view key);
};
