# The fight's benchmarks (bench/fight: one fight frame at the monster ceiling, grid against
# scan). Included at the end of the top-level list.
if(TANKGAME_BENCH)
  tg_bench(bench_fight bench/fight DEPS fight)
endif()
