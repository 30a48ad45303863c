# The web page, opened from disk in headless Chromium and driven through its
# terminal by puppeteer-core, as a user would; and the record log's exports, read
# there as the page reads them.
find_program(ARBMINIM_CHROMIUM NAMES chromium chromium-browser REQUIRED)
set(ARBMINIM_PAGE_ENVIRONMENT "ARBMINIM_SITE=${PROJECT_BINARY_DIR}/site;ARBMINIM_CHROMIUM=${ARBMINIM_CHROMIUM}")
foreach(page_test IN ITEMS web_page web_input web_access web_class web_memory read_log_exports web_teacher web_asks
                           web_read_log web_marks web_letters web_fill)
  add_test(NAME ${page_test} COMMAND "${ARBMINIM_NODE}" --test "${CMAKE_CURRENT_SOURCE_DIR}/${page_test}_test.mjs")
  set_tests_properties(${page_test} PROPERTIES ENVIRONMENT "${ARBMINIM_PAGE_ENVIRONMENT}" TIMEOUT 240)
endforeach()
# The page's modules that need no browser, imported as they are, read against the
# program's own build run in node (program_in_node.mjs, from the site's arbminim.js).
set(module_tests web_layout web_judge web_steps web_share web_exercise web_reading web_words web_state web_table_fill
                 web_work web_naming)
list(TRANSFORM module_tests PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
list(TRANSFORM module_tests APPEND "_test.mjs")
add_test(NAME web_modules COMMAND "${ARBMINIM_NODE}" --test ${module_tests})
set_tests_properties(web_modules PROPERTIES ENVIRONMENT "${ARBMINIM_PAGE_ENVIRONMENT}" TIMEOUT 120)

# Big inputs in the page, beside the program's own run there: figures, no timed
# assertion: ctest --preset web-bench runs them and prints them, and the web preset leaves them out.
add_test(NAME web_input_benchmark COMMAND "${ARBMINIM_NODE}" --test "${PROJECT_SOURCE_DIR}/bench/web_input.mjs")
set_tests_properties(web_input_benchmark PROPERTIES ENVIRONMENT "${ARBMINIM_PAGE_ENVIRONMENT}" TIMEOUT 600
                     LABELS benchmark)
# The redraw of one step of the largest graph the page draws.
add_test(NAME web_redraw_benchmark COMMAND "${ARBMINIM_NODE}" --test "${PROJECT_SOURCE_DIR}/bench/web_redraw.mjs")
set_tests_properties(web_redraw_benchmark PROPERTIES ENVIRONMENT "${ARBMINIM_PAGE_ENVIRONMENT}" TIMEOUT 240
                     LABELS benchmark)
# The page from disk to the prompt: the median of ten loads.
add_test(NAME web_load_benchmark COMMAND "${ARBMINIM_NODE}" --test "${PROJECT_SOURCE_DIR}/bench/web_load.mjs")
set_tests_properties(web_load_benchmark PROPERTIES ENVIRONMENT "${ARBMINIM_PAGE_ENVIRONMENT}" TIMEOUT 240
                     LABELS benchmark)

# ESLint over the page's scripts, at the version the lock file holds (eslint.config.mjs).
add_test(NAME web_lint COMMAND "${ARBMINIM_NODE}" "${PROJECT_SOURCE_DIR}/node_modules/eslint/bin/eslint.js" --max-warnings 0 web
         WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
set_tests_properties(web_lint PROPERTIES LABELS lint)
# Prettier's check of the page's modules and build script, at the version the lock file holds (.prettierrc.json).
add_test(NAME web_format COMMAND "${ARBMINIM_NODE}" "${PROJECT_SOURCE_DIR}/node_modules/prettier/bin/prettier.cjs" --check
                                 "web/**/*.js" "web/*.mjs" WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
set_tests_properties(web_format PROPERTIES LABELS format)
# The release and page workflows for the public forge, against its schema (@action-validator/cli).
add_test(NAME workflows COMMAND "${PROJECT_SOURCE_DIR}/tests/checks/workflows.sh" "${ARBMINIM_NODE}" "${PROJECT_SOURCE_DIR}")
set_tests_properties(workflows PROPERTIES LABELS "workflows;checks")

# The README's pictures of the page, taken by the page tests and copied into doc/
# with the stamp that pictures_current checks: cmake --build build-web --target readme_pictures.
set(readme_shots "${PROJECT_BINARY_DIR}/readme-pictures")
add_custom_target(
  readme_pictures
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${readme_shots}"
  COMMAND ${CMAKE_COMMAND} -E env ${ARBMINIM_PAGE_ENVIRONMENT} "ARBMINIM_SCREENSHOTS=${readme_shots}" "${ARBMINIM_NODE}"
          --test "${CMAKE_CURRENT_SOURCE_DIR}/web_page_test.mjs" "${CMAKE_CURRENT_SOURCE_DIR}/web_access_test.mjs"
  COMMAND "${PROJECT_SOURCE_DIR}/doc/take-page-pictures.sh" "${readme_shots}"
  DEPENDS site
  VERBATIM)
