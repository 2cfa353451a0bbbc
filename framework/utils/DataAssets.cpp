/*
 * Holds the single cache, built on first use, behind DataAssets.
 */
#include "framework/utils/DataAssets.hpp"

namespace ore {

DataAssets::Cache& DataAssets::DataCache() {
    static Cache cache;
    return cache;
}

}  // namespace ore
