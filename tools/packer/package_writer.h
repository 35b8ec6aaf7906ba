// Writes an asset package from a packed content folder, on request (the normal build does
// not): every bundle of "<content>/<platform>/<game>" in the chosen protected form, and the
// package manifest, into "<out>/<platform>/ResPackage/":
//
//   <out>/<platform>/ResPackage/DefaultPackage.manifest
//   <out>/<platform>/ResPackage/<package bundle name>.pkg
//
// A bundle's location is its content bundle name without ".bundle" (its main asset), and each
// of its assets is also found at "<location>/<asset name>"; the package names the bundle after
// the location with "_" for "/". Its tag is the first part of the location.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace packer {

struct PackageOptions {
    std::filesystem::path contentDir;  // a packed content folder
    std::filesystem::path outDir;
    std::string game = "proj_tesk";
    std::string platform = "Android";
    std::string seed;          // of enciphered "data/" bundles; empty: the configuration key
    std::string form = "qev";  // qev, stream, memory; plain: the simulated build in "Simulate/"
    std::string packageName = "DefaultPackage";
    std::string version = "1";
};

struct PackageResult {
    bool ok = false;
    std::vector<std::string> errors;
    int bundles = 0;
};

PackageResult writePackage(const PackageOptions& options);

}  // namespace packer
