// The key that protects secrets kept in the settings store (the remembered
// password), and the protection itself.
//
// The key comes from the platform's secure key store through the Java part:
// "com/velqomart/quorvel/C2Java2" getSecureKey "()Ljava/lang/String;" answers
// the 32-byte key in standard base64, creating it on first use. The key is
// never logged and never written by the library.
//
// A protected text is "sb1:" followed by base64 of nonce | MAC | cipher text
// (libsodium's secretbox: XSalsa20 with Poly1305), so a changed or truncated
// record fails to open instead of giving a wrong password.
#pragma once

#include <string>

namespace SecureKeyStore {

constexpr const char* kClass = "com/velqomart/quorvel/C2Java2";
constexpr const char* kMethod = "getSecureKey";
constexpr const char* kSignature = "()Ljava/lang/String;";
constexpr const char* kPrefix = "sb1:";

// Seals the text with the platform key. False (and out untouched) when the
// key store does not answer with a valid key.
bool protect(const std::string& clear, std::string& out);
// Opens a text made by protect. False (and out untouched) when the key is
// missing or the record is not one that this key sealed.
bool unprotect(const std::string& stored, std::string& out);

}  // namespace SecureKeyStore
