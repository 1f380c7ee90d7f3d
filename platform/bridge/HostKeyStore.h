#pragma once
// The desktop stand-in for the platform's secure key store: answers
// "com/velqomart/quorvel/C2Java2" getSecureKey "()Ljava/lang/String;" from the
// bridge's host back end with a 32-byte key (standard base64) kept in the file
// "secure_key" of the given folder. The file is created on first use, readable
// and writable only by the user (0600); a key file that others may read, that
// is not a plain file of the user's, or that has the wrong size is refused
// (the call then answers an empty text).
#include <string>

namespace bridge {

constexpr const char* kHostKeyFile = "secure_key";

void registerHostKeyStore(const std::string& folder);

}  // namespace bridge
