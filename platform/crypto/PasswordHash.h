#pragma once

#include <QString>

// Stored passwords as one-way hash strings (libsodium's encoded Argon2id form, "$argon2id$...").
// A password itself is never kept, logged or shown.
namespace tallix::crypto {

// The hash string of a password: salted, so two calls give different strings. Empty when the
// hashing fails (out of memory).
QString HashPassword(const QString &password);

// True when the text is a hash string HashPassword made (not a password of an older file).
bool IsPasswordHash(const QString &text);

// True when password matches the hash string; false for any text that is no hash string.
bool VerifyPassword(const QString &hash, const QString &password);

// The stored form of a text read from a file: a hash string is kept, any other text is an older
// readable password and is hashed.
QString StoredPasswordHash(const QString &storedText);

}  // namespace tallix::crypto
