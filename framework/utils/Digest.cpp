/*
 * Computes MD5 over a buffer or a file with OpenSSL's EVP interface and spells bytes as hex. Both
 * routes keep the same order: Begin creates and initialises a context, updates feed it, and Finish
 * takes the result. A unique_ptr owns the context, so it is freed when a step throws too.
 */
#include "framework/utils/Digest.hpp"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace ore {
namespace {

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

MdCtx Begin(const EVP_MD* md) {
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1)
        throw std::runtime_error("digest init failed");
    return ctx;
}

Bytes Finish(EVP_MD_CTX* ctx) {
    // Sized for the largest digest, then cut to the length OpenSSL reports, which is 16 bytes for
    // MD5.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx, out.data(), &n) != 1) throw std::runtime_error("digest failed");
    out.resize(n);
    return out;
}

Bytes Of(const EVP_MD* md, const Bytes& data) {
    MdCtx ctx = Begin(md);
    EVP_DigestUpdate(ctx.get(), data.data(), data.size());
    return Finish(ctx.get());
}

Bytes OfFile(const EVP_MD* md, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": " + std::strerror(errno));
    MdCtx ctx = Begin(md);
    char buf[8192];
    while (in) {
        in.read(buf, sizeof buf);
        // The last read usually falls short, so gcount tells how many bytes of buf are new.
        EVP_DigestUpdate(ctx.get(), buf, static_cast<size_t>(in.gcount()));
    }
    // Reaching the end of the file also stops the loop; bad() singles out a real read error.
    if (in.bad()) throw std::runtime_error(path + ": read error");
    return Finish(ctx.get());
}

std::string Hex(const Bytes& bytes, const char* digits) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0x3f gives '3', then 'f'.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace

Bytes Digest::Md5(const Bytes& data) {
    return Of(EVP_md5(), data);
}
Bytes Digest::Md5File(const std::string& path) {
    return OfFile(EVP_md5(), path);
}
std::string Digest::HexLower(const Bytes& bytes) {
    return Hex(bytes, "0123456789abcdef");
}
std::string Digest::HexUpper(const Bytes& bytes) {
    return Hex(bytes, "0123456789ABCDEF");
}

}  // namespace ore
