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
