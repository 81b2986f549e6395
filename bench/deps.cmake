set(BENCH_DEPS_locale_load engine_locale)
set(BENCH_DEPS_idle_frame engine_tween)
set(BENCH_DEPS_web_requests engine_web PkgConfig::HTTPLIB)
