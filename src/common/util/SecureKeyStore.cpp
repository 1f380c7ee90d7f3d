/*
 * Encrypts and decrypts strings with libsodium's secretbox, using a key that a static Java method
 * returns as base64. The key is fetched anew for each operation and wiped when it goes out of
 * scope. protect writes kPrefix and then the base64 of nonce, authentication tag and ciphertext,
 * and unprotect takes the same layout apart. Both set out only on success.
 */
#include "common/util/SecureKeyStore.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "common/util/Log.h"
#include "platform/bridge/JavaBridge.h"

namespace SecureKeyStore {

namespace {

// Wipes the key when it goes out of scope.
struct Key {
    unsigned char bytes[crypto_secretbox_KEYBYTES];
    ~Key() { sodium_memzero(bytes, sizeof bytes); }
};

bool sodiumReady()
{
    // Runs once, even with several threads. sodium_init returns 1 when the library was already set
    // up, hence >= 0.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

bool fetchKey(Key& key)
{
    if (!sodiumReady())
        return false;
    std::string text;
    if (!bridge::callStaticString(kClass, kMethod, kSignature, text)) {
        Log::GetInstance()->error_out("secure key store: %s.%s not found", kClass, kMethod);
        return false;
    }
    size_t len = 0;
    // The length is compared too, because decoding alone would accept a key that is too short.
    bool ok = sodium_base642bin(key.bytes, sizeof key.bytes, text.data(), text.size(), nullptr, &len, nullptr,
                                sodium_base64_VARIANT_ORIGINAL) == 0 &&
              len == sizeof key.bytes;
    // Wiped before the result is looked at, so the key text is also cleared on failure.
    sodium_memzero(text.data(), text.size());
    if (!ok)
        Log::GetInstance()->error_out("secure key store: the key it answered is not %u bytes of base64",
                                      static_cast<unsigned>(sizeof key.bytes));
    return ok;
}

}  // namespace

bool protect(const std::string& clear, std::string& out)
{
    Key key;
    if (!fetchKey(key))
        return false;
    // With a 24-byte nonce and a 16-byte tag, 5 bytes of text need 45.
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    unsigned char* nonce = box.data();
    // A nonce must not repeat under one key; a random one also makes equal texts encrypt
    // differently.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                          clear.size(), nonce, key.bytes);
    std::string encoded(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(encoded.data(), encoded.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length includes a terminating zero, which is cut off here.
    encoded.resize(std::strlen(encoded.c_str()));
    out = kPrefix + encoded;
    return true;
}

bool unprotect(const std::string& stored, std::string& out)
{
    const size_t prefix = std::strlen(kPrefix);
    if (stored.compare(0, prefix, kPrefix) != 0)
        return false;
    if (!sodiumReady())
        return false;
    // Decoded base64 is shorter than its text, so this size is enough.
    std::vector<unsigned char> box(stored.size());
    size_t len = 0;
    if (sodium_base642bin(box.data(), box.size(), stored.data() + prefix, stored.size() - prefix, nullptr, &len,
                          nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;
    // Fetched only after the layout check, so malformed input causes no call into Java.
    Key key;
    if (!fetchKey(key))
        return false;
    const unsigned char* nonce = box.data();
    const size_t sealed = len - crypto_secretbox_NONCEBYTES;
    std::string clear(sealed - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed, nonce, key.bytes) != 0)
        return false;
    out.swap(clear);
    // After the swap this holds the earlier content of out, which is wiped.
    sodium_memzero(clear.data(), clear.size());
    return true;
}

}  // namespace SecureKeyStore
