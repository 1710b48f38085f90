#pragma once
#include <filesystem>

// "marrowfen check-data": checks the content under the assets and generated folders, prints one
// line per problem on standard output and answers the exit code (0 when all is well).
int runDataCheck(const std::filesystem::path& assets, const std::filesystem::path& generated);
