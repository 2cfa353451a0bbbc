#pragma once
// The decryption service of the asset-package manager's interface. Package files are not encrypted and no
// package is given this service: every operation throws std::logic_error ("not implemented").
#include <string>

namespace ore {

class AssetBundleDecryptor {
public:
    std::string LoadAssetBundle(const std::string& fileName) const { return Fail(fileName); }
    std::string LoadAssetBundleAsync(const std::string& fileName) const { return Fail(fileName); }
    std::string LoadAssetBundleFallback(const std::string& fileName) const { return Fail(fileName); }
    std::string ReadFileData(const std::string& fileName) const { return Fail(fileName); }
    std::string ReadFileText(const std::string& fileName) const { return Fail(fileName); }

private:
    static std::string Fail(const std::string& fileName);
};

}  // namespace ore
