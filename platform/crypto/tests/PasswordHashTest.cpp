/*
 * Tests password hashing: equal passwords give different hashes that both verify, only the exact
 * password is accepted, and StoredPasswordHash turns readable texts into hashes.
 */
#include "platform/crypto/PasswordHash.h"

#include <gtest/gtest.h>

using namespace tallix::crypto;

TEST(PasswordHash, HashesAreSaltedAndVerify)
{
    const QString a = HashPassword("silver gate");
    const QString b = HashPassword("silver gate");
    ASSERT_TRUE(a.startsWith("$argon2id$"));
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains("silver"));
    EXPECT_TRUE(IsPasswordHash(a));
    EXPECT_TRUE(VerifyPassword(a, "silver gate"));
    EXPECT_TRUE(VerifyPassword(b, "silver gate"));
    EXPECT_FALSE(VerifyPassword(a, "Silver gate"));
    EXPECT_FALSE(VerifyPassword(a, ""));
}

TEST(PasswordHash, OlderReadableTextsAreHashedAndHashesKept)
{
    const QString empty = StoredPasswordHash("");
    EXPECT_TRUE(VerifyPassword(empty, ""));
    const QString fromOld = StoredPasswordHash("QZJ");
    EXPECT_TRUE(VerifyPassword(fromOld, "QZJ"));
    // A second hashing would make the hash text itself the password, so an existing hash must come
    // back unchanged.
    EXPECT_EQ(StoredPasswordHash(fromOld), fromOld);
    // Texts that only look like a hash are passwords, and never verify as a hash.
    for (const QString text : {"$argon2id$", "$argon2id$v=19", "$argon2i$v=19$m=1,t=1,p=1$a$b"}) {
        // The streamed text names the failing entry, since the loop checks several in one test.
        EXPECT_FALSE(IsPasswordHash(text)) << text.toStdString();
        EXPECT_FALSE(VerifyPassword(text, text));
        EXPECT_TRUE(VerifyPassword(StoredPasswordHash(text), text));
    }
}
