#pragma once
// One bundle of a package in the asset-bundle table: its name (a relative path below "export_bundles/"), the
// bundles it needs, the digest of its file, when it was built and how big it is.
#include <cstdint>
#include <string>
#include <vector>

namespace Lumo
{

struct ABUnit
{
    std::string abName;
    std::vector<std::string> abDepends; // empty for none
    std::string md5;
    int64_t buildTime = 0;
    int32_t fileSize = 0;

    // "ABName:{0}<{1}>-<{2}>-<{3}B>" (name, md5, build time, size), then " #:{0}" per dependency.
    std::string ToString() const;
};

} // namespace Lumo
