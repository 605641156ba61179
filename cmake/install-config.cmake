include("${CMAKE_CURRENT_LIST_DIR}/net_ifinfoTargets.cmake")
