<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
    <context>
        <name>SelectLanguage</name>
        <message>
            <location filename="../setup/language.cpp" line="+83" />
            <source>To activate your language selection, close current application and restart it again.</source>
            <translation>Para activar el idioma seleccionado, cierre la aplicación y vuelva a iniciarla.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Do you want to quit application now ?</source>
            <translation>¿Desea salir de la aplicación ahora?</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Information</source>
            <translation>Información</translation>
        </message>
    </context>
    <context>
        <name>TDistributionChart</name>
        <message>
            <location filename="../../batch/ui/chart_pages.cpp" line="+355" />
            <source>within the limits</source>
            <translation>dentro de los límites</translation>
        </message>
        <message>
            <location line="+2" />
            <source>above the limit</source>
            <translation>por encima del límite</translation>
        </message>
        <message>
            <location line="+2" />
            <source>below the limit</source>
            <translation>por debajo del límite</translation>
        </message>
    </context>
    <context>
        <name>TFileBrowser</name>
        <message>
            <location filename="../browser/file_browser.cpp" line="+65" />
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <location line="+1" />
            <source>One level up</source>
            <translation>Subir un nivel</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+233" />
            <location line="+4" />
            <source>Delete</source>
            <translation>Borrar</translation>
        </message>
        <message>
            <location line="-236" />
            <source>Show directory tree</source>
            <translation>Mostrar árbol de directorios</translation>
        </message>
        <message>
            <location line="+87" />
            <source>List</source>
            <translation>Lista</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Details</source>
            <translation>Detalles</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Symbols</source>
            <translation>Iconos</translation>
        </message>
        <message>
            <location line="+141" />
            <source>Move the folder "%1" and its contents to the trash?</source>
            <translation>¿Mover la carpeta «%1» y su contenido a la papelera?</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Move "%1" to the trash?</source>
            <translation>¿Mover «%1» a la papelera?</translation>
        </message>
        <message>
            <location line="+5" />
            <source>"%1" could not be moved to the trash.</source>
            <translation>No se pudo mover «%1» a la papelera.</translation>
        </message>
    </context>
    <context>
        <name>TFilePreview</name>
        <message>
            <location filename="../browser/file_preview.cpp" line="+221" />
            <source>LibreOffice is needed to show this document.</source>
            <translation>Se necesita LibreOffice para mostrar este documento.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Loading document...</source>
            <translation>Cargando documento...</translation>
        </message>
        <message>
            <location line="+14" />
            <source>[The rest of this file is not shown.]</source>
            <translation>[El resto de este archivo no se muestra.]</translation>
        </message>
    </context>
    <context>
        <name>TFormSetup</name>
        <message>
            <location filename="../setup/form_setup.cpp" line="+68" />
            <source>Setup</source>
            <translation>Configuración</translation>
        </message>
        <message>
            <location line="+18" />
            <location line="+12" />
            <source>General</source>
            <translation>General</translation>
        </message>
        <message>
            <location line="-11" />
            <location line="+12" />
            <location line="+123" />
            <source>Interface</source>
            <translation>Interfaz</translation>
        </message>
        <message>
            <location line="-134" />
            <location line="+12" />
            <source>Export</source>
            <translation>Exportación</translation>
        </message>
        <message>
            <location line="-11" />
            <location line="+12" />
            <source>View</source>
            <translation>Vista</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <location line="+2" />
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
        <message>
            <location line="+56" />
            <source>Fixed number of decimal points</source>
            <translation>Número fijo de decimales</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Automatic selection for high readings</source>
            <translation>Selección automática para lecturas altas</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Base unit</source>
            <translation>Unidad básica</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Decimal separator</source>
            <translation>Separador decimal</translation>
        </message>
        <message>
            <location line="+5" />
            <location line="+267" />
            <source>Default document for notes</source>
            <translation>Documento predeterminado para notas</translation>
        </message>
        <message>
            <location line="-259" />
            <source>Unit</source>
            <translation>Unidad</translation>
        </message>
        <message>
            <location line="+10" />
            <source>automatic detection</source>
            <translation>detección automática</translation>
        </message>
        <message>
            <location line="+0" />
            <source>RS232</source>
            <translation>RS232</translation>
        </message>
        <message>
            <location line="+0" />
            <source>USB</source>
            <translation>USB</translation>
        </message>
        <message>
            <location line="+0" />
            <source>IrDA</source>
            <translation>IrDA</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Automatic search for devices at program start</source>
            <translation>Búsqueda automática de dispositivos al iniciar el programa</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Overview</source>
            <translation>Resumen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Statistics</source>
            <translation>Estadística</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Readings</source>
            <translation>Lecturas</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Notes</source>
            <translation>Notas</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Histogram</source>
            <translation>Histograma</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Trenddiagram</source>
            <translation>Diagrama de tendencia</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+37" />
            <source>Picture</source>
            <translation>Imagen</translation>
        </message>
        <message>
            <location line="-36" />
            <source>Show file after export</source>
            <translation>Mostrar el archivo después de exportar</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Elements to be exported</source>
            <translation>Elementos a exportar</translation>
        </message>
        <message>
            <location line="+1" />
            <source>(only with report)</source>
            <translation>(solo con informe)</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Favourite directory for data export. </source>
            <translation>Carpeta preferida para la exportación de datos. </translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+200" />
            <source>Company logo (only for report)</source>
            <translation>Logotipo de la empresa (solo para el informe)</translation>
        </message>
        <message>
            <location line="-194" />
            <source>Quick info of batches</source>
            <translation>Información rápida de lotes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Show deleted readings</source>
            <translation>Mostrar lecturas borradas</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Word / Excel document</source>
            <translation>Documento Word / Excel</translation>
        </message>
        <message>
            <location line="+1" />
            <source>PDF document</source>
            <translation>Documento PDF</translation>
        </message>
        <message>
            <location line="+10" />
            <source>File preview</source>
            <translation>Vista previa de archivos</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Check RS232 Port</source>
            <translation>Comprobando el puerto RS232</translation>
        </message>
        <message>
            <location line="+5" />
            <source>All</source>
            <translation>Todos</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Check USB Port</source>
            <translation>Comprobando el puerto USB</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Check IrDA Port</source>
            <translation>Comprobando el puerto IrDA</translation>
        </message>
        <message>
            <location line="+141" />
            <source>Favourite directory for data export.</source>
            <translation>Carpeta preferida para la exportación de datos.</translation>
        </message>
    </context>
    <context>
        <name>TFormStart</name>
        <message>
            <location filename="../setup/form_start.cpp" line="+80" />
            <source>Version</source>
            <translation>Versión</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Build</source>
            <translation>Compilación</translation>
        </message>
        <message>
            <location line="+14" />
            <source>ENG</source>
            <extracomment>Language tag shown on the splash: the three-letter code of this translation's language.</extracomment>
            <translation>ESP</translation>
        </message>
        <message>
            <location line="+6" />
            <source>OK</source>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>THelpWindow</name>
        <message>
            <location filename="../setup/help_window.cpp" line="+17" />
            <source>Kelvo 7 Help</source>
            <translation>Ayuda de Kelvo 7</translation>
        </message>
        <message>
            <location line="+15" />
            <source>Back</source>
            <translation>Atrás</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Forward</source>
            <translation>Adelante</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Contents</source>
            <translation>Contenido</translation>
        </message>
    </context>
    <context>
        <name>TReadingListModel</name>
        <message>
            <location filename="../../batch/ui/reading_list_model.cpp" line="+282" />
            <source>Number</source>
            <translation>Número</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Reading</source>
            <translation>Lectura</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Measuring system</source>
            <translation>Sistema de medición</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Limits</source>
            <translation>Límites</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Notes</source>
            <translation>Notas</translation>
        </message>
    </context>
    <context>
        <name>TReadingsPage</name>
        <message>
            <location filename="../../batch/ui/readings_page.cpp" line="+135" />
            <source>Delete</source>
            <translation>Borrar</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Activate</source>
            <translation>Activar</translation>
        </message>
    </context>
    <context>
        <name>TStatisticsPage</name>
        <message>
            <location filename="../../batch/ui/statistics_page.cpp" line="+72" />
            <source>Distribution</source>
            <translation>Distribución</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Above the upper limit:</source>
            <translation>Por encima del límite superior:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Within the limits:</source>
            <translation>Dentro de los límites:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Below the lower limit:</source>
            <translation>Por debajo del límite inferior:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Total:</source>
            <translation>Total:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Limits</source>
            <translation>Límites</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Upper limit:</source>
            <translation>Límite superior:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Lower limit:</source>
            <translation>Límite inferior:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Limit range:</source>
            <translation>Rango de tolerancia:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Extreme values</source>
            <translation>Valores extremos</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Maximum:</source>
            <translation>Máximo:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Minimum:</source>
            <translation>Mínimo:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Range:</source>
            <translation>Rango:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Statistics</source>
            <translation>Estadística</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Mean value:</source>
            <translation>Valor medio:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Standard deviation:</source>
            <translation>Desviación estándar:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Coefficient of variation:</source>
            <translation>Coeficiente de variación:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Median:</source>
            <translation>Mediana:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Process capability</source>
            <translation>Capacidad del proceso</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cp:</source>
            <translation>Cp:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Cpk:</source>
            <translation>Cpk:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Batch parameters</source>
            <translation>Parámetros del lote</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Block size:</source>
            <translation>Tamaño de bloque:</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Offset:</source>
            <translation>Desplazamiento:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Roughness:</source>
            <translation>Rugosidad:</translation>
        </message>
    </context>
</TS>
