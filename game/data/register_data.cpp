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
      // A new player's record with the starting team added (not stored): what a new game
      // begins from, for scripts that set up a battle or a playthrough.
      .staticMethod("AddStarterTeam", 0,
                    [](const engine::Json&) {
                      dDataBeetle record = dDataBeetle().MyLoad();
                      record.AddStarterTeam();
                      return engine::Codec<dDataBeetle>::encode(record);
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
