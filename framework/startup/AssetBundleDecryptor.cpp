/*
 * Builds the exception that ends each operation, with the requested file's name in its text.
 */
#include "framework/startup/AssetBundleDecryptor.hpp"

#include <stdexcept>

namespace ore {

std::string AssetBundleDecryptor::Fail(const std::string& fileName) {
    throw std::logic_error("package decryption is not implemented (" + fileName + ")");
}

}  // namespace ore
