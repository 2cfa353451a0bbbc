// Stored record texts into every repository: the first byte picks the repository, the rest is the text found
// in the store under its key. Loading must never throw: a text the repository cannot play from is kept aside
// and the repository starts from its seed, ready to read and save.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/Benrow.hpp"
#include "config/SheetLoader.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "state/CommonRepo.hpp"
#include "state/CurrencyRepo.hpp"
#include "state/DictRepositories.hpp"
#include "tests/support/ScopedTempPrefs.hpp"

namespace {

struct Repo {
    const char* key;
    std::function<void()> use;  // loads the repository and reads and writes through it
};

template <typename R>
void Touch() {
    auto& repo = R::Instance();
    (void)repo.GetAll();
    repo.Save();
}

const std::vector<Repo>& Repos() {
    static const std::vector<Repo> repos = {
        {"CommonRepo",
         [] {
             (void)ore::CommonRepo::TotalLoginTimes();
             ore::CommonRepo::Instance().Save();
         }},
        {"CurrencyRepo",
         [] {
             auto& r = ore::CurrencyRepo::Instance();
             (void)r.GetCurrencyText(ore::CurrencyRepo::GoldCoins);
             r.Save();
         }},
        {"InGameRepo",
         [] {
             (void)ore::InGameRepo::Main();
             ore::InGameRepo::Instance().Save();
         }},
        {"ShopRepo",
         [] {
             (void)ore::ShopRepo::Main();
             ore::ShopRepo::Instance().Save();
         }},
        {"CardRepo", Touch<ore::CardRepo>},
        {"PropRepo", Touch<ore::PropRepo>},
        {"GoodsRepo", Touch<ore::GoodsRepo>},
        {"StorePackageRepo", Touch<ore::StorePackageRepo>},
        {"AccuDrawRepo", Touch<ore::AccuDrawRepo>},
        {"GuideRepo", Touch<ore::GuideRepo>},
        {"SceneBuildingRepo", Touch<ore::SceneBuildingRepo>},
        {"SceneGridRepo", Touch<ore::SceneGridRepo>},
    };
    return repos;
}

plat::ScopedTempPrefs& Store() {
    static plat::ScopedTempPrefs* prefs = [] {
        ore::Benrow::SetLoader(ore::DirectorySheetLoader(
            std::string(ORE_SOURCE_DIR) +
            "/content/packages/DefaultPackage/Assets/MorvaneAssets/Packages/Sheets"));
        return new plat::ScopedTempPrefs();  // kept for the process: the fuzzer never returns to clean up
    }();
    return *prefs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Store();
    plat::LogCapture quiet;
    const Repo& repo = Repos()[data[0] % Repos().size()];
    plat::Prefs::DeleteAll();
    plat::Prefs::SetString(repo.key, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    ore::ResetAllReposForTests();
    repo.use();
    ore::ResetAllReposForTests();
    return 0;
}
