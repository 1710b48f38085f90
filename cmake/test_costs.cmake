# The longest tests, with about the seconds each takes in the sanitizer build: a parallel run
# starts them first instead of leaving one of them to run on alone at its end. (Read by CTest
# after the test lists; a name no longer there is passed over.)
set_tests_properties(BattleTest.ABattleInEveryAreaReachesItsBoss PROPERTIES COST 120)
set_tests_properties(
  BattleSkillsTest.ABattleFoughtWithSkillsReachesItsResultsAndRepeatsWithItsSeed
  PROPERTIES COST 40)
set_tests_properties(BattleSkillsTest.EverySkillOfTheTableTakesFromItsButtonInABattle
                     PROPERTIES COST 20)
