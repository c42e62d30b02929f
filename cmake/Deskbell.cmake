# Component types register themselves from static initialisers, so every object file of the
# engine and game libraries must reach the final link (the game library passes the engine on
# the same way).
function(deskbell_link_all target)
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,deskbell_game>")
endfunction()

# Every target shares one precompiled header of the heavy standard and JSON headers.
function(deskbell_pch target)
  target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch.h")
endfunction()
