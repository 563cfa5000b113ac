# Warnings for every target of the project; third-party code is not compiled here.
add_compile_options(-Wall -Wextra -Wpedantic)
if(VQ_WERROR)
  add_compile_options(-Werror)
endif()

if(VQ_SANITIZE)
  add_compile_options(-fsanitize=${VQ_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VQ_SANITIZE})
endif()

# Hardening as Debian builds its packages: checked libc calls where the optimizer runs
# (the sanitizers check more, and differently), read-only relocations bound at start.
if(NOT VQ_SANITIZE AND NOT VQ_FUZZ)
  add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()
add_link_options(-Wl,-z,relro -Wl,-z,now)

# Optimized builds keep line tables only: backtraces, profilers and sanitizer reports still
# name file and line, and a build takes about a third less time. A Debug build keeps full
# debug information for the debugger unless VQ_LINE_TABLES_ONLY asks otherwise (the
# sanitizer builds of CI do).
option(VQ_LINE_TABLES_ONLY "Line tables only (-g1) in every configuration" OFF)
add_compile_options($<$<OR:$<CONFIG:RelWithDebInfo>,$<BOOL:${VQ_LINE_TABLES_ONLY}>>:-g1>)
