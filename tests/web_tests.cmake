# The web page, opened from disk in headless Chromium and driven through its
# terminal by puppeteer-core, as a user would.
find_program(ARBMINIM_CHROMIUM NAMES chromium chromium-browser REQUIRED)
add_test(NAME web_page COMMAND "${ARBMINIM_NODE}" --test "${CMAKE_CURRENT_SOURCE_DIR}/web_page_test.mjs")
set_tests_properties(web_page PROPERTIES ENVIRONMENT
                     "ARBMINIM_SITE=${PROJECT_BINARY_DIR}/site;ARBMINIM_CHROMIUM=${ARBMINIM_CHROMIUM}"
                     TIMEOUT 240)
