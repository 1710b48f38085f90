#include "game/data/register_data.h"

#include "engine/core/registry.h"
#include "game/data/RecordJson.h"
#include "game/data/dDataBeetle.h"

void registerDataTypes(engine::Registry& registry) {
  registry.addStatic("dDataBeetle")
      .staticMethod("MyLoad", 0,
                    [](const engine::Json&) {
                      return engine::Codec<dDataBeetle>::encode(dDataBeetle().MyLoad());
                    })
      .staticMethod("MySave", 1, [](const engine::Json& args) {
        dDataBeetle record;
        std::string error;
        if (args.size() != 1 || !engine::Codec<dDataBeetle>::decode(args[0], record, error))
          throw std::invalid_argument("MySave takes one dDataBeetle record: " + error);
        record.MySave();
        return engine::Json(nullptr);
      });
}
