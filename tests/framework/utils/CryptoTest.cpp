// Known-answer vectors for the digests and the legacy ciphers, and the RSA XML key round trip.
#include <gtest/gtest.h>

#include "framework/utils/AESHelper.hpp"
#include "framework/utils/Base64.hpp"
#include "framework/utils/DESHelper.hpp"
#include "framework/utils/Digest.hpp"
#include "framework/utils/Md5Helper.hpp"
#include "framework/utils/SecurityUtil.hpp"
#include "platform/assets/Sha256.hpp"
#include "platform/core/Log.hpp"

namespace ore {
namespace {

// Takes two digits per byte. The bound i + 1 keeps substr on full pairs, so a single digit left at
// the end is dropped without an error, and empty text gives no bytes.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The length comes from a, so b must be at least as long; extra bytes in b are ignored.
Bytes Xor(const Bytes& a, const Bytes& b) {
    Bytes out(a.size());
    for (size_t i = 0; i < a.size(); ++i) out[i] = a[i] ^ b[i];
    return out;
}

TEST(Digest, PublishedVectors) {
    struct Case {
        std::string input;
        std::string md5;
        std::string sha256;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
         "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650"},
    };
    for (const Case& c : cases) {
        // MD5 is fed bytes and yields a raw digest that needs hex formatting, while the platform's
        // SHA-256 call takes text and returns hex itself. The input is streamed so that a failure
        // names its case.
        EXPECT_EQ(Digest::HexLower(Digest::Md5(ToBytes(c.input))), c.md5) << c.input;
        EXPECT_EQ(plat::Sha256Hex(c.input), c.sha256) << c.input;
    }
}

TEST(Md5Helper, SumIsLowerBufferIsUpperAsciiReadsNonAsciiAsQuestionMark) {
    // Both calls give the same digest but in different letter case, so their outputs cannot be
    // compared as plain strings.
    EXPECT_EQ(Md5Helper::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Helper::Md5Buffer(ToBytes("abc")), "900150983CD24FB0D6963F7D28E17F72");
    // One three-byte character counts as a single '?'.
    EXPECT_EQ(Md5Helper::Md5Sum("a\xE4\xB8\xADz"), Md5Helper::Md5Sum("a?z"));
}

TEST(Base64, RoundTripsAndRejectsMalformedText) {
    // Lengths 0 to 6 cover each remainder modulo 3, and so the forms with no, two and one padding
    // signs.
    for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
        EXPECT_EQ(ToText(Base64::Decode(Base64::Encode(ToBytes(s)))), s);
    }
    EXPECT_EQ(Base64::Encode(ToBytes("foobar")), "Zm9vYmFy");
    EXPECT_EQ(Base64::Encode(ToBytes("fo")), "Zm8=");
    // The first text has three characters, not a multiple of four; the second has the right length
    // but a character outside the alphabet.
    EXPECT_THROW(Base64::Decode("Zm9"), std::invalid_argument);
    EXPECT_THROW(Base64::Decode("Zm9*"), std::invalid_argument);
}

// FIPS-197 C.1: AES-128 of 00112233...ff under key 00010203...0f. The helper uses the key as IV, so feeding
// plain XOR key makes the first CBC block exactly the published single-block answer.
TEST(AESHelper, KeyAsIvMatchesFips197AndRoundTrips) {
    Bytes key = Hex("000102030405060708090a0b0c0d0e0f");
    Bytes plain = Hex("00112233445566778899aabbccddeeff");
    auto cipher = AESHelper::Encrypt(Xor(plain, key), key);
    // A fatal check, because the lines below dereference the optional.
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // one padding block follows
    EXPECT_EQ(Bytes(cipher->begin(), cipher->begin() + 16), Hex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    // Decryption strips the padding again, turning 32 bytes back into the original 16.
    EXPECT_EQ(AESHelper::Decrypt(*cipher, key), Xor(plain, key));
}

TEST(AESHelper, FailuresGiveNothingOrEmptyText) {
    // The byte functions report failure as an empty optional. The text functions return nothing
    // only for blank input; other failures give a present but empty string. The key here has 9
    // bytes, which is no AES key size.
    EXPECT_FALSE(AESHelper::Encrypt(ToBytes("x"), ToBytes("short key")));
    // Sixteen bytes are one full block, so the length is acceptable and the failure comes only
    // after decryption.
    EXPECT_FALSE(AESHelper::Decrypt(Bytes(16, 0x55), ToBytes("0123456789abcdef")));  // bad padding
    EXPECT_FALSE(AESHelper::ToEncrypt("", "0123456789abcdef"));
    EXPECT_FALSE(AESHelper::ToEncrypt("  ", "0123456789abcdef"));
    // An optional without a value does not equal an empty string, so this also proves that a value
    // was returned.
    EXPECT_EQ(AESHelper::ToEncrypt("hello", "short"), std::string());
    EXPECT_EQ(AESHelper::ToDecrypt("not base64!", "0123456789abcdef"), std::string());
    auto enc = AESHelper::ToEncrypt("你好 world", "0123456789abcdef");
    ASSERT_TRUE(enc && !enc->empty());
    EXPECT_EQ(AESHelper::ToDecrypt(*enc, "0123456789abcdef"), "你好 world");
    // A wrong key ends in the same empty text as malformed input, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(AESHelper::ToDecrypt(*enc, "fedcba9876543210"), std::string());
}

// The classic DES worked example: key 133457799BBCDFF1, plain 0123456789ABCDEF -> 85E813540F0AB405.
TEST(DESHelper, EcbAndCbcMatchThePublishedExample) {
    Bytes key = Hex("133457799BBCDFF1");
    Bytes plain = Hex("0123456789ABCDEF");
    Bytes ecb = DESHelper::Encrypt(plain, key);
    // Eight bytes fill one block exactly, so padding adds a whole second one. The published answer
    // covers a single block, hence only the first 8 bytes are compared.
    ASSERT_EQ(ecb.size(), 16u);
    EXPECT_EQ(Bytes(ecb.begin(), ecb.begin() + 8), Hex("85E813540F0AB405"));
    EXPECT_EQ(DESHelper::Decrypt(ecb, key), plain);

    Bytes iv = Hex("0000000000000000");
    Bytes cbc = SecurityUtil::DESEncrypt(plain, key, iv);
    EXPECT_EQ(Bytes(cbc.begin(), cbc.begin() + 8), Hex("85E813540F0AB405"));
    EXPECT_EQ(SecurityUtil::DESDecrypt(cbc, key, iv), plain);

    // Unlike the AES helper, this one throws for a key of the wrong length and for a block that
    // does not decrypt to valid padding.
    EXPECT_THROW(DESHelper::Encrypt(plain, Hex("0011")), std::runtime_error);
    EXPECT_THROW(DESHelper::Decrypt(Hex("0011223344556677"), key), std::runtime_error);
}

TEST(DESHelper, TextFormsUseTheKeyTextAsKeyAndIv) {
    std::string enc = DESHelper::ToDESEncrypt("score=42;名", "k3y-8byt");
    // The expected value is rebuilt step by step, which fixes the format: the text's bytes,
    // encrypted in CBC mode, then Base64. A DES key and a DES block are both 8 bytes, so one
    // 8-character ASCII text can serve as key and IV.
    EXPECT_EQ(enc, Base64::Encode(SecurityUtil::DESEncrypt(ToBytes("score=42;名"), ToBytes("k3y-8byt"),
                                                           ToBytes("k3y-8byt"))));
    EXPECT_EQ(DESHelper::ToDESDecrypt(enc, "k3y-8byt"), "score=42;名");
    // Ten bytes are refused, not cut down to eight.
    EXPECT_THROW(DESHelper::ToDESEncrypt("x", "toolongkey"), std::runtime_error);
}

TEST(SecurityUtil, RsaRoundTripThroughXmlKeysWithoutLeakingThePrivateKey) {
    // Starts capturing before the key is made, so the final check for an empty log covers every
    // call in this test.
    plat::LogCapture log;
    RsaKeyPair keys = SecurityUtil::RSAGenerateKey(1024);  // small key keeps the test quick
    // The tags are searched with both angle brackets, so "<D>" cannot be satisfied by "<DP>" or
    // "<DQ>".
    for (const char* tag : {"<Modulus>", "<Exponent>", "<P>", "<Q>", "<DP>", "<DQ>", "<InverseQ>", "<D>"}) {
        EXPECT_NE(keys.privateKey.find(tag), std::string::npos) << tag;
    }
    EXPECT_NE(keys.publicKey.find("<Exponent>AQAB</Exponent>"), std::string::npos);
    EXPECT_EQ(keys.publicKey.find("<D>"), std::string::npos);
    EXPECT_EQ(keys.publicKey.find("<P>"), std::string::npos);

    std::string cipher = SecurityUtil::RSAEncryptToBase64String("secret 文本", keys.publicKey);
    // The ciphertext is as long as the modulus: 1024 bits are 128 bytes. PKCS#1 v1.5 padding takes
    // at least 11 of them, leaving 117 for the message, so the 200 bytes tried further down cannot
    // fit.
    EXPECT_EQ(Base64::Decode(cipher).size(), 128u);
    EXPECT_EQ(SecurityUtil::RSADecryptFromBase64String(cipher, keys.privateKey), "secret 文本");
    // PKCS#1 v1.5 is randomised: the same text encrypts differently each time.
    EXPECT_NE(SecurityUtil::RSAEncryptToBase64String("secret 文本", keys.publicKey), cipher);

    // Decryption needs the private key; errors name no key material.
    try {
        SecurityUtil::RSADecrypt(Base64::Decode(cipher), keys.publicKey);
        ADD_FAILURE() << "decrypting with a public key must fail";
    } catch (const std::exception& e) {
        // RSAKeyValue is the root element of the key XML, so finding it would mean that the
        // message quotes the key.
        EXPECT_EQ(std::string(e.what()).find("RSAKeyValue"), std::string::npos);
    }
    EXPECT_THROW(SecurityUtil::RSAEncrypt(Bytes(200, 1), keys.publicKey), std::runtime_error);  // too long
    // An unusable key gives a different exception type from data that is too long, so callers can
    // tell them apart.
    EXPECT_THROW(SecurityUtil::RSAEncrypt(Bytes(1, 1), "<Key/>"), std::invalid_argument);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(SecurityUtil, DefaultKeyIs2048Bits) {
    RsaKeyPair keys = SecurityUtil::RSAGenerateKey();
    // Even one byte of input yields a full modulus of output, so 256 bytes prove a key of 2048
    // bits.
    EXPECT_EQ(SecurityUtil::RSAEncrypt(ToBytes("x"), keys.publicKey).size(), 256u);
}

}  // namespace
}  // namespace ore
