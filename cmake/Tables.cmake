# Data tables: the decoding library, its tests. Included at the end of the top-level list.

tg_module(tables src/tables DEPS engine_core)

if(TANKGAME_TESTS)
  tg_tests(test_tables tests/tables DEPS tables engine)
endif()
