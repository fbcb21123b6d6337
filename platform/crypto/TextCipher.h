#pragma once

#include <QString>

// Password-based authenticated encryption of settings texts (port.tlc, kpad.tlc).
//
// The encrypted form is printable ASCII without line ends: a version tag followed by base64 of
// salt, nonce and sealed box. It survives being written to and read from a text file, and being
// broken into lines that a reader joins again without separator. The password is given by the
// caller; nothing here holds a built-in one.
namespace tallix::crypto {

// What EncryptText returns when the text cannot be taken in.
inline constexpr const char *kEncryptFailed = "Error";
// What DecryptText returns when the encrypted text cannot be read: a wrong password, a changed
// or cut text, an empty text or one that was never made by EncryptText.
inline constexpr const char *kDecryptFailed = "Error reading data from the file";

// Encrypts text with a key derived from password. Two calls with the same arguments give
// different results (fresh salt and nonce). Never throws.
QString EncryptText(const QString &password, const QString &text);

// The plain text that EncryptText was given, or kDecryptFailed. ASCII white space in text
// (line ends of a stored file) is ignored. Never throws; logs nothing.
QString DecryptText(const QString &password, const QString &text);

}  // namespace tallix::crypto
