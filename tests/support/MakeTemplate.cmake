# Builds the template application folder (embedded databases at the current schema) that
# database tests copy. Run once per test run as a CTest fixture.
file(REMOVE_RECURSE ${TEMPLATE_DIR})
file(MAKE_DIRECTORY ${TEMPLATE_DIR})
file(WRITE ${TEMPLATE_DIR}/Server.ini "[Server]\nMode=embedded\n")
execute_process(COMMAND ${KINETRIX_DB} --folder ${TEMPLATE_DIR} init --company 테스트센터 --login admin
                        --password admin1234 --name 관리자
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kinetrix-db init failed: ${rc}")
endif()
