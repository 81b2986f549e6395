#pragma once
#include <optional>
#include <string>
#include <string_view>

// The envelope every cloud payload travels in, both ways: the UTF-8 text
// enciphered with DES-ECB and PKCS#7 padding under an 8-byte key, then standard
// Base64 without line breaks. It only obscures; trust comes from the transport
// and from the server checking every request.
//
// The payload key is a setting, looked up by configuredKey() in this order:
//   1. the environment variable QUILLAMO_PAYLOAD_KEY;
//   2. the member "payload_key" of settings.json in app storage
//      (engine::AppPaths::appStorage(): --data-dir, else
//      $XDG_DATA_HOME/quillamo, else ~/.local/share/quillamo);
//   3. the default "FemtLazo", which the cloud server uses too.
// A key that is not exactly 8 printable ASCII characters is refused with a log
// line and the next source is tried. The key itself is never logged.
struct PayloadCipher {
    // An empty text when the key is not 8 bytes (logged), never a text the
    // peer could decipher under some other key.
    static std::string encrypt(std::string_view plainUtf8, std::string_view key);
    // nullopt for anything that is not an envelope under this key: bad Base64,
    // a length that is not whole blocks, bad padding, or text that is not UTF-8.
    static std::optional<std::string> decrypt(std::string_view envelope, std::string_view key);
    static std::string configuredKey();
};
