# Instala la compilación en una carpeta vacía y mira lo que quedó.
file(REMOVE_RECURSE "${DESTINO}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${DESTINO}" RESULT_VARIABLE r
                OUTPUT_QUIET)
if(NOT r EQUAL 0)
    message(FATAL_ERROR "cmake --install falló: ${r}")
endif()
foreach(archivo lib/orvela/Orvela lib/orvela/Citas.ini lib/orvela/Licencia.rtf bin/orvela
        share/applications/orvela.desktop share/icons/hicolor/scalable/apps/orvela.svg
        share/icons/hicolor/16x16/apps/orvela.png share/icons/hicolor/256x256/apps/orvela.png
        share/metainfo/example.brovan.Orvela.metainfo.xml share/man/man1/orvela.1.gz share/doc/orvela/copyright)
    if(NOT EXISTS "${DESTINO}/${archivo}")
        message(FATAL_ERROR "Falta ${archivo}")
    endif()
endforeach()
get_filename_component(bin "${BINARIO}" DIRECTORY)
# El enlace lleva al programa instalado, no al de la compilación.
file(REAL_PATH "${DESTINO}/bin/orvela" destino_enlace)
file(REAL_PATH "${DESTINO}/lib/orvela/Orvela" programa)
if(NOT destino_enlace STREQUAL programa)
    message(FATAL_ERROR "bin/orvela lleva a ${destino_enlace}")
endif()
# El importador, si se compiló, junto al programa y con su enlace y su página de manual.
if(EXISTS "${bin}/orvela-importa")
    foreach(archivo lib/orvela/orvela-importa bin/orvela-importa share/man/man1/orvela-importa.1.gz)
        if(NOT EXISTS "${DESTINO}/${archivo}")
            message(FATAL_ERROR "Falta ${archivo}")
        endif()
    endforeach()
endif()
# El escritorio y AppStream aceptan sus archivos.
foreach(validador "desktop-file-validate;share/applications/orvela.desktop"
        "appstreamcli;validate;--no-net;share/metainfo/example.brovan.Orvela.metainfo.xml")
    list(GET validador 0 programa)
    list(POP_BACK validador archivo)
    find_program(ruta_validador ${programa} NO_CACHE)
    if(ruta_validador)
        list(POP_FRONT validador)
        execute_process(COMMAND "${ruta_validador}" ${validador} "${DESTINO}/${archivo}" RESULT_VARIABLE r
                        OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
        if(NOT r EQUAL 0)
            message(FATAL_ERROR "${programa} rechaza ${archivo}:\n${salida}")
        endif()
    endif()
    unset(ruta_validador)
endforeach()
# Los textos van solo si se importaron.
if(EXISTS "${bin}/Textos/Textos.stb" AND NOT EXISTS "${DESTINO}/lib/orvela/Textos/Textos.stb")
    message(FATAL_ERROR "Faltan los textos importados")
endif()
if(NOT EXISTS "${bin}/Textos/Textos.stb" AND EXISTS "${DESTINO}/lib/orvela/Textos")
    message(FATAL_ERROR "Sobra una carpeta de textos vacía")
endif()
file(READ "${DESTINO}/share/applications/orvela.desktop" escritorio)
foreach(linea "Exec=orvela" "Icon=orvela")
    string(FIND "${escritorio}" "${linea}\n" donde)
    if(donde LESS 0)
        message(FATAL_ERROR "El archivo de escritorio no dice ${linea}")
    endif()
endforeach()
# Con textos, el programa instalado arranca por el enlace desde otra carpeta: busca todo junto a sí mismo.
if(EXISTS "${bin}/Textos/Textos.stb")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen ORVELA_SIN_DIALOGOS=1
                            ORVELA_MEDICION=1 "XDG_CONFIG_HOME=${DESTINO}/config" "XDG_DATA_HOME=${DESTINO}/datos"
                            "${DESTINO}/bin/orvela"
                    WORKING_DIRECTORY "${DESTINO}" RESULT_VARIABLE r OUTPUT_VARIABLE salida ERROR_VARIABLE errores
                    TIMEOUT 120)
    if(NOT r EQUAL 0 OR NOT salida MATCHES "completa")
        message(FATAL_ERROR "El programa instalado no arrancó (${r}):\n${salida}\n${errores}")
    endif()
endif()
