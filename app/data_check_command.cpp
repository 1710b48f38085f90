#include "app/data_check_command.h"

#include <iostream>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/DataCheck.h"

int runDataCheck(const std::filesystem::path& assets, const std::filesystem::path& generated) {
  engine::Log log;
  engine::Resources resources;
  engine::Context context;
  context.log = &log;
  context.resources = &resources;
  engine::Context::makeCurrent(&context);
  resources.addRoot(assets);
  if (!generated.empty()) resources.addRoot(generated);

  std::vector<std::string> problems = CheckMasterData(resources);
  for (const std::string& p : problems) std::cout << p << "\n";
  engine::Context::makeCurrent(nullptr);
  if (!problems.empty()) {
    std::cerr << "marrowfen: check-data found " << problems.size() << " problem"
              << (problems.size() == 1 ? "" : "s") << "\n";
    return 1;
  }
  std::cerr << "marrowfen: check-data found no problems\n";
  return 0;
}
