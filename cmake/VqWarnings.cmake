# Warnings for every target of the project; third-party code is not compiled here.
add_compile_options(-Wall -Wextra -Wpedantic)
if(VQ_WERROR)
  add_compile_options(-Werror)
endif()

if(VQ_SANITIZE)
  add_compile_options(-fsanitize=${VQ_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VQ_SANITIZE})
endif()
