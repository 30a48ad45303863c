# The web page, opened from disk in headless Chromium and driven through its
# terminal by puppeteer-core, as a user would.
find_program(ARBMINIM_CHROMIUM NAMES chromium chromium-browser REQUIRED)
add_test(NAME web_page COMMAND "${ARBMINIM_NODE}" --test "${CMAKE_CURRENT_SOURCE_DIR}/web_page_test.mjs")
set_tests_properties(web_page PROPERTIES ENVIRONMENT
                     "ARBMINIM_SITE=${PROJECT_BINARY_DIR}/site;ARBMINIM_CHROMIUM=${ARBMINIM_CHROMIUM}"
                     TIMEOUT 240)
# The page for every person: axe-core, the keyboard, the status, the text alternative,
# the two languages, the reflow and the contrast.
add_test(NAME web_access COMMAND "${ARBMINIM_NODE}" --test "${CMAKE_CURRENT_SOURCE_DIR}/web_access_test.mjs")
set_tests_properties(web_access PROPERTIES ENVIRONMENT
                     "ARBMINIM_SITE=${PROJECT_BINARY_DIR}/site;ARBMINIM_CHROMIUM=${ARBMINIM_CHROMIUM}"
                     TIMEOUT 240)

# ESLint over the page's scripts, at the version the lock file holds (eslint.config.mjs).
add_test(NAME web_lint COMMAND "${ARBMINIM_NODE}" "${PROJECT_SOURCE_DIR}/node_modules/eslint/bin/eslint.js" --max-warnings 0 web
         WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}")
set_tests_properties(web_lint PROPERTIES LABELS lint)
