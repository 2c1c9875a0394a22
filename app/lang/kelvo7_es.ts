<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>SelectLanguage</name>
    <message>
        <location filename="../setup/language.cpp" line="+112" />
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
    <name>TAcceptance</name>
    <message>
        <location filename="../../batch/acceptance_text.cpp" line="+21" />
        <source>Active readings</source>
        <translation>Lecturas activas</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Mean of the readings</source>
        <translation>Media de las lecturas</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+4" />
        <source>Readings below %p of NDFT (%t)</source>
        <translation>Lecturas por debajo del %p del NDFT (%t)</translation>
    </message>
    <message>
        <location line="-3" />
        <source>Readings between %p and 100 % of NDFT</source>
        <translation>Lecturas entre el %p y el 100 % del NDFT</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings above the maximum (%t)</source>
        <translation>Lecturas por encima del máximo (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings at or above NDFT (%t)</source>
        <translation>Lecturas iguales o superiores al NDFT (%t)</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Spot measurements (blocks)</source>
        <translation>Mediciones puntuales (bloques)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spot means below %p of the minimum (%t)</source>
        <translation>Medias puntuales por debajo del %p del mínimo (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spot means above %p of the maximum (%t)</source>
        <translation>Medias puntuales por encima del %p del máximo (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>Area mean (mean of the spot means)</source>
        <translation>Media del área (media de las medias puntuales)</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>CONFORME</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>NO CONFORME</translation>
    </message>
    <message>
        <source>NOT JUDGED</source>
        <translation>NO EVALUADO</translation>
    </message>
    <message>
        <source>NDFT %1</source>
        <translation>NDFT %1</translation>
    </message>
    <message>
        <source>maximum %1</source>
        <translation>máximo %1</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>nivel %1</translation>
    </message>
    <message>
        <source>minimum %1</source>
        <translation>mínimo %1</translation>
    </message>
    <message>
        <source>ok</source>
        <comment>one criterion met</comment>
        <translation>OK</translation>
    </message>
    <message>
        <source>FAIL</source>
        <comment>one criterion not met</comment>
        <translation>NOK</translation>
    </message>
</context>
<context>
    <name>TAcceptanceDialog</name>
    <message>
        <location filename="../../batch/ui/acceptance_dialog.cpp" line="+46" />
        <source>Acceptance criteria of this batch</source>
        <translation>Criterios de aceptación de esta serie</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Use the criteria of the settings</source>
        <translation>Usar los criterios de la configuración</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Standard:</source>
        <translation>Norma:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NDFT (ISO 19840, PSPC):</source>
        <translation>NDFT (ISO 19840, PSPC):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (ISO 19840):</source>
        <translation>Máximo (ISO 19840):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum (SSPC-PA 2):</source>
        <translation>Mínimo (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (SSPC-PA 2):</source>
        <translation>Máximo (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Restriction level (SSPC-PA 2):</source>
        <translation>Nivel de restricción (SSPC-PA 2):</translation>
    </message>
</context>
<context>
    <name>TDistributionChart</name>
    <message>
        <location filename="../../batch/ui/chart_pages.cpp" line="+433" />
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
        <location filename="../browser/file_browser.cpp" line="+66" />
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
        <location line="+259" />
        <location line="+4" />
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location line="-262" />
        <source>Show directory tree</source>
        <translation>Mostrar árbol de directorios</translation>
    </message>
    <message>
        <location line="+105" />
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
        <location line="+150" />
        <source>Move the folder "%1" and its contents to the trash?</source>
        <translation>¿Mover la carpeta «%1» y su contenido a la papelera?</translation>
    </message>
    <message>
        <location line="+0" />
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
        <location filename="../browser/file_preview.cpp" line="+231" />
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
    <name>TFormDataImport</name>
    <message>
        <location filename="../import/form_data_import.cpp" line="+27" />
        <source>Import of readings</source>
        <translation>Importación de lecturas</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Double-click to collect several prints; then press OK</source>
        <translation>Doble clic para reunir varias impresiones; después pulse Aceptar</translation>
    </message>
    <message>
        <location line="+4" />
        <source>To import readings please use the print function of gauge (Send data to PC)</source>
        <translation>Para importar lecturas utilice la función de impresión del medidor (Enviar datos al PC)</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Note:</source>
        <translation>Nota:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Make sure the transmission protocol is disabled.</source>
        <translation>Asegúrese de que el protocolo de transmisión esté desactivado.</translation>
    </message>
    <message>
        <location line="+16" />
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <location line="+67" />
        <location line="+106" />
        <source>Wait</source>
        <translation>Espere</translation>
    </message>
    <message>
        <location line="-72" />
        <source>Transmitting data...</source>
        <translation>Transmitiendo datos...</translation>
    </message>
    <message>
        <location line="+54" />
        <source>Data being evaluated...</source>
        <translation>Evaluando los datos...</translation>
    </message>
    <message>
        <location line="+23" />
        <source>Data set has been imported successfully.</source>
        <translation>El conjunto de datos se importó correctamente.</translation>
    </message>
</context>
<context>
    <name>TFormSetup</name>
    <message>
        <location filename="../setup/form_setup.cpp" line="+88" />
        <source>Setup</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <location line="+20" />
        <location line="+13" />
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <location line="-12" />
        <location line="+13" />
        <location line="+127" />
        <source>Interface</source>
        <translation>Interfaz</translation>
    </message>
    <message>
        <location line="-139" />
        <location line="+13" />
        <source>Export</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <location line="-12" />
        <location line="+13" />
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
        <location line="+59" />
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
        <location line="+376" />
        <source>Default document for notes</source>
        <translation>Documento predeterminado para notas</translation>
    </message>
    <message>
        <location line="-368" />
        <source>Unit</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <location line="+11" />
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
        <location line="+13" />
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
        <location line="+40" />
        <source>Picture</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <location line="-39" />
        <source>Show file after export</source>
        <translation>Mostrar el archivo después de exportar</translation>
    </message>
    <message>
        <location line="+10" />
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
        <location line="+309" />
        <source>Company logo (only for report)</source>
        <translation>Logotipo de la empresa (solo para el informe)</translation>
    </message>
    <message>
        <location line="-302" />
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
        <location line="+11" />
        <source>File preview</source>
        <translation>Vista previa de archivos</translation>
    </message>
    <message>
        <location line="+16" />
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <location line="+45" />
        <source>Check RS232 Port</source>
        <translation>Comprobando el puerto RS232</translation>
    </message>
    <message>
        <location line="+5" />
        <source>All</source>
        <translation>Todos</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Check USB Port</source>
        <translation>Comprobando el puerto USB</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Check IrDA Port</source>
        <translation>Comprobando el puerto IrDA</translation>
    </message>
    <message>
        <location line="+196" />
        <source>Favourite directory for data export.</source>
        <translation>Carpeta preferida para la exportación de datos.</translation>
    </message>
    <message>
        <location line="-272" />
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Standard:</source>
        <translation>Norma:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NDFT (ISO 19840, PSPC):</source>
        <translation>NDFT (ISO 19840, PSPC):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (ISO 19840):</source>
        <translation>Máximo (ISO 19840):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum (SSPC-PA 2):</source>
        <translation>Mínimo (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (SSPC-PA 2):</source>
        <translation>Máximo (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Restriction level (SSPC-PA 2):</source>
        <translation>Nivel de restricción (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Acceptance</source>
        <translation>Aceptación</translation>
    </message>
</context>
<context>
    <name>TFormStart</name>
    <message>
        <location filename="../setup/form_start.cpp" line="+96" />
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Build</source>
        <translation>Compilación</translation>
    </message>
    <message>
        <location line="+15" />
        <source>ENG</source>
        <extracomment>Language tag shown on the splash: the three-letter code of this translation's language.</extracomment>
        <translation>ESP</translation>
    </message>
    <message>
        <location line="+5" />
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>TGaugeError</name>
    <message>
        <source>Flash write error !!!</source>
        <translation>Error de escritura en la memoria flash !!!</translation>
    </message>
    <message>
        <source>Parameter not found !!!</source>
        <translation>Parámetro no encontrado !!!</translation>
    </message>
    <message>
        <source>Memory full !!!</source>
        <translation>Memoria llena !!!</translation>
    </message>
    <message>
        <source>Function execution error !!!</source>
        <translation>Error de ejecución de la función !!!</translation>
    </message>
</context>
<context>
    <name>TGaugePanel</name>
    <message>
        <location filename="../../gauge/ui/gauge_panel.cpp" line="+60" />
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>New batch</source>
        <translation>Nuevo lote</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <location line="+1" />
        <source>New directory</source>
        <translation>Nuevo directorio</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+26" />
        <source>Quick info</source>
        <translation>Información rápida</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Created:</source>
        <translation>Creado:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Modified:</source>
        <translation>Modificado:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Readings:</source>
        <translation>Lecturas:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor type:</source>
        <translation>Tipo de sonda:</translation>
    </message>
</context>
<context>
    <name>TGaugePanelControl</name>
    <message>
        <location filename="../../gauge/ui/gauge_panel_control.cpp" line="+34" />
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No gauge found !</source>
        <translation>¡No se encontró ningún equipo !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>OK !!!</source>
        <translation>OK !!!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Data reading error!</source>
        <translation>¡Error al leer los datos!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No data available for transmission !</source>
        <translation>¡No hay datos para transmitir !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Transmitting</source>
        <translation>Transmitiendo</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Incomplete</source>
        <translation>Incompleto</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete batch...</source>
        <translation>Borrando serie...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete directory...</source>
        <translation>Borrando directorio...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Check</source>
        <translation>Comprobando</translation>
    </message>
    <message>
        <location line="+45" />
        <source>Are you sure ?</source>
        <translation>¿Está seguro ?</translation>
    </message>
    <message>
        <location line="+239" />
        <source>No folder to download into</source>
        <translation>No hay carpeta para la descarga</translation>
    </message>
    <message>
        <location line="+46" />
        <source>Delete the batch "%1" from the gauge.</source>
        <translation>Borrar la serie «%1» del medidor.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the empty directory "%1" from the gauge.</source>
        <translation>Borrar del medidor el directorio vacío «%1».</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the directory "%1" from the gauge, with the batch it holds.</source>
        <translation>Borrar del medidor el directorio «%1» con la serie que contiene.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete the directory "%1" from the gauge, with the %2 batches it holds.</source>
        <translation>Borrar del medidor el directorio «%1» con las %2 series que contiene.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the ticked elements from the gauge: %1 batches in %2 directories and beside them.</source>
        <translation>Borrar del medidor los elementos marcados: %1 series en %2 directorios y junto a ellos.</translation>
    </message>
<message>
        <source>Not deleted: </source>
        <translation>No borrado: </translation>
    </message>
    <message>
        <source>This name already exists in the current directory level.</source>
        <translation>Este nombre ya existe en el nivel de directorio actual.</translation>
    </message>
        <message>
        <source>%1  (Error %2)</source>
        <translation>%1  (Error %2)</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <location filename="../setup/help_window.cpp" line="+18" />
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
    <name>TMainScreen</name>
    <message>
        <location filename="../main_screen.cpp" line="+447" />
        <source>The changes of %1 were saved as %2.</source>
        <translation>Los cambios de %1 se guardaron como %2.</translation>
    </message>
    <message>
        <location line="-276" />
        <location line="+378" />
        <source>Open file</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <location line="-375" />
        <location line="+330" />
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <location line="-328" />
        <source>Print import</source>
        <translation>Importar protocolo impreso</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Text document</source>
        <translation>Documento de texto</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Excel document</source>
        <translation>Documento Excel</translation>
    </message>
    <message>
        <location line="+3" />
        <source>PDF document</source>
        <translation>Documento PDF</translation>
    </message>
    <message>
        <location filename="../export/report_actions.cpp" line="+37" />
        <source>File already exists! Continue ?</source>
        <translation>¡El archivo ya existe! ¿Continuar?</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Exporting data</source>
        <translation>Exportando datos</translation>
    </message>
    <message>
        <location line="+14" />
        <location line="+26" />
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <location line="-7" />
        <location filename="../main_screen.cpp" line="+6" />
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Please wait...</source>
        <translation>Espere por favor...</translation>
    </message>
    <message>
        <location line="+25" />
        <source>Print page %1</source>
        <translation>Imprimiendo la página %1</translation>
    </message>
    <message>
        <location filename="../main_screen.cpp" line="-2" />
        <source>CSV list of readings</source>
        <translation>Lista CSV de lecturas</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <location line="+2" />
        <source>About this program</source>
        <translation>Acerca de este programa</translation>
    </message>
    <message>
        <location line="+3" />
        <source>German</source>
        <translation>Alemán</translation>
    </message>
    <message>
        <location line="+1" />
        <source>English</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spanish</source>
        <translation>Español</translation>
    </message>
    <message>
        <location line="+1" />
        <source>French</source>
        <translation>Francés</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Tool bar</source>
        <translation>Barra de herramientas</translation>
    </message>
    <message>
        <location line="+54" />
        <source>Overview</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <location line="+7" />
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
        <source>Histogram</source>
        <translation>Histograma</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Trend diagram</source>
        <translation>Diagrama de tendencia</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Pictures</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <location line="+13" />
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location filename="../export/report_actions.cpp" line="+10" />
        <location filename="../main_screen.cpp" line="+5" />
        <source>Export as</source>
        <translation>Exportar como</translation>
    </message>
    <message>
        <location filename="../main_screen.cpp" line="+11" />
        <source>&amp;Edit</source>
        <translation>&amp;Edición</translation>
    </message>
    <message>
        <location line="+4" />
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <location line="+3" />
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <location line="+350" />
        <source>Are you sure you want to modify this batch information ?</source>
        <translation>¿Seguro que desea modificar la información de este lote?</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continue ?</source>
        <translation>¿Continuar?</translation>
    </message>
    <message>
        <location filename="../start_up.cpp" line="+184" />
        <source>Initialize Screens</source>
        <translation>Inicializando ventanas</translation>
    </message>
    <message>
        <location line="+16" />
        <source>(demo gauge)</source>
        <translation>(equipo de demostración)</translation>
    </message>
    <message>
        <location filename="../import/print_import_action.cpp" line="+41" />
        <location line="+52" />
        <source>Import from text file...</source>
        <translation>Importar desde archivo de texto...</translation>
    </message>
    <message>
        <location line="-50" />
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Archivos de texto (*.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Cannot read the file %1.</source>
        <translation>No se puede leer el archivo %1.</translation>
    </message>
<message>
            <source>Acceptance</source>
            <translation>Aceptación</translation>
        </message>
    <message>
        <source>The gauge is still at work (a download or a new batch).</source>
        <translation>El medidor sigue trabajando (una transferencia o una nueva serie).</translation>
    </message>
    <message>
        <source>Stop the gauge work and close the program?</source>
        <translation>¿Detener el trabajo con el medidor y cerrar el programa?</translation>
    </message>
</context>
<context>
    <name>TNewBatchScreen</name>
    <message>
        <location filename="../../gauge/ui/new_batch_screen.cpp" line="+57" />
        <source>Factory</source>
        <translation>Fábrica</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Swedish</source>
        <translation>Sueco</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Australian</source>
        <translation>Australiano</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Rough</source>
        <translation>Rugoso</translation>
    </message>
    <message>
        <location line="+1" />
        <source>SSPC</source>
        <translation>SSPC</translation>
    </message>
    <message>
        <location line="+1" />
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero</source>
        <translation>Cero</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 1 Point</source>
        <translation>Cero + 1 punto</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 2 Points</source>
        <translation>Cero + 2 puntos</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 3 Points</source>
        <translation>Cero + 3 puntos</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 4 Points</source>
        <translation>Cero + 4 puntos</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This batch name already exists in the current directory level.</source>
        <translation>Este nombre de serie ya existe en el nivel de directorio actual.</translation>
    </message>
    <message>
        <location line="+21" />
        <source>New batch</source>
        <translation>Nueva serie</translation>
    </message>
    <message>
        <location line="+18" />
        <source>The values entered for the new batch will be lost.</source>
        <translation>Se perderán los valores introducidos para la nueva serie.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cancel the new batch?</source>
        <translation>¿Cancelar la nueva serie?</translation>
    </message>
    <message>
        <location line="+35" />
        <source>Welcome</source>
        <translation>Bienvenido</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This wizard prepares a new batch on the gauge.</source>
        <translation>Este asistente prepara una nueva serie en el equipo.</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+21" />
        <source>Batch name:</source>
        <translation>Nombre de la serie:</translation>
    </message>
    <message>
        <location line="-20" />
        <source>Gauge:</source>
        <translation>Equipo:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Gauge serial number:</source>
        <translation>N° de serie del equipo:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor:</source>
        <translation>Sonda:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor serial number:</source>
        <translation>N° de serie de la sonda:</translation>
    </message>
    <message>
        <location line="+11" />
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Name of the batch and of the person who measures it.</source>
        <translation>Nombre de la serie y de la persona que mide.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Calibration and parameters</source>
        <translation>Calibración y parámetros</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+272" />
        <source>Sensor mode</source>
        <translation>Modo de sonda</translation>
    </message>
    <message>
        <location line="-265" />
        <source>Calibration mode:</source>
        <translation>Modo de calibración:</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Point %1:</source>
        <translation>Punto %1:</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Clears the calibration points</source>
        <translation>Borra los puntos de calibración</translation>
    </message>
    <message>
        <location line="+2" />
        <source>You cannot modify an existing calibration!</source>
        <translation>¡No se puede modificar una calibración existente!</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <location line="+14" />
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
        <source>Offset:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Roughness:</source>
        <translation>Rugosidad:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size:</source>
        <translation>Tamaño de bloque:</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Calibration from a batch file</source>
        <translation>Calibración de un archivo de serie</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+39" />
        <source>Choose a folder</source>
        <translation>Elegir una carpeta</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Measuring parameter</source>
        <translation>Parámetros de medición</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Measuring mode</source>
        <translation>Modo de medición</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Single reading</source>
        <translation>Medición individual</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continuous mode</source>
        <translation>Medición continua</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Data logging</source>
        <translation>Registro de datos</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Statistics mode</source>
        <translation>Modo estadístico</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Current reading</source>
        <translation>Lectura actual</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Minimum</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Maximum</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Measuring rate</source>
        <translation>Frecuencia de medición</translation>
    </message>
    <message>
        <location line="+3" />
        <source>1 / sec</source>
        <translation>1 / s</translation>
    </message>
    <message>
        <location line="+0" />
        <source>2 / sec</source>
        <translation>2 / s</translation>
    </message>
    <message>
        <location line="+0" />
        <source>5 / sec</source>
        <translation>5 / s</translation>
    </message>
    <message>
        <location line="+0" />
        <source>10 / sec</source>
        <translation>10 / s</translation>
    </message>
    <message>
        <location line="+0" />
        <source>20 / sec</source>
        <translation>20 / s</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Graphics</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Data transfer</source>
        <translation>Transferencia de datos</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Data transmission error!</source>
        <translation>¡Error en la transmisión de datos!</translation>
    </message>
    <message>
        <location line="+2" />
        <source>The batch could not be written to the gauge.

Press "Back" to repeat the transmission, or "Cancel" to leave.</source>
        <translation>No se pudo escribir la serie en el equipo.

Pulse "Atrás" para repetir la transmisión, o "Cancelar" para salir.</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Batch was created successfully.</source>
        <translation>La serie se ha creado correctamente.</translation>
    </message>
    <message>
        <location line="+70" />
        <source>Target ball</source>
        <translation>Bola objetivo</translation>
    </message>
<message>
        <source>This value cannot be read: %1</source>
        <translation>Este valor no se puede leer: %1</translation>
    </message>
    </context>
<context>
    <name>TOverviewPage</name>
    <message>
        <location filename="../overview_page.cpp" line="+41" />
        <source>Batch</source>
        <translation>Lote</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Batch name:</source>
        <translation>Nombre del lote:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Creation date:</source>
        <translation>Fecha de creación:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Modification date:</source>
        <translation>Fecha de modificación:</translation>
    </message>
    <message>
        <location line="+2" />
        <source>System data</source>
        <translation>Datos del sistema</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Gauge type:</source>
        <translation>Tipo de medidor:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Gauge serial number:</source>
        <translation>Número de serie del medidor:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Sensor type:</source>
        <translation>Tipo de sonda:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Sensor serial number:</source>
        <translation>Número de serie de la sonda:</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Calibration mode:</source>
        <translation>Modo de calibración:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Calibration points:</source>
        <translation>Puntos de calibración:</translation>
    </message>
</context>
<context>
    <name>TPicturesPage</name>
    <message>
        <location filename="../pictures_page.cpp" line="+67" />
        <location line="+129" />
        <source>Add</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <location line="-128" />
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <location line="+17" />
        <location line="+124" />
        <source>Export</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <location line="-76" />
        <source>Cannot read the file %1.</source>
        <translation>No se puede leer el archivo %1.</translation>
    </message>
    <message>
        <location line="+80" />
        <source>Cannot write the file %1.</source>
        <translation>No se puede escribir el archivo %1.</translation>
    </message>
</context>
<context>
    <name>TPrintImport</name>
    <message>
        <location filename="../import/print_import_run.cpp" line="+29" />
        <source>Error in the order !!!</source>
        <translation>¡¡¡Error en el orden!!!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>First found reading-number isn`t 1  (</source>
        <translation>El primer número de lectura encontrado no es 1  (</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No readings found !</source>
        <translation>¡No se encontraron lecturas!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size determination error!</source>
        <translation>¡Error al determinar el tamaño de bloque!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File cannot be saved to the selected directory:</source>
        <translation>El archivo no se puede guardar en el directorio seleccionado:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File will be saved to:</source>
        <translation>El archivo se guardará en:</translation>
    </message>
</context>
<context>
    <name>TReadingListModel</name>
    <message>
        <location filename="../../batch/ui/reading_list_model.cpp" line="+140" />
        <source>Number</source>
        <translation>Número</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Reading</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Measuring system</source>
        <translation>Sistema de medición</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Limits</source>
        <translation>Límites</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Notes</source>
        <translation>Notas</translation>
    </message>
    <message>
        <location line="-53" />
        <source>Breaks the acceptance criteria: %1</source>
        <translation>Incumple los criterios de aceptación: %1</translation>
    </message>
</context>
<context>
    <name>TReadingsPage</name>
    <message>
        <location filename="../../batch/ui/readings_page.cpp" line="+155" />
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
    <name>TRecovery</name>
    <message>
        <location filename="../recovery.cpp" line="+36" />
        <source>The folder %1 cannot be created.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <location line="+12" />
        <source>The batch cannot be written to %1 either.</source>
        <translation>La serie tampoco se puede escribir en %1.</translation>
    </message>
    <message>
        <location line="+28" />
        <source>The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.</source>
        <translation>El archivo de serie %1 no se pudo escribir al cerrar Kelvo 7. Su último estado se guardó como %2.</translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message>
        <location filename="../../report/report_builder.cpp" line="+89" />
        <source>%1 (continued)</source>
        <translation>%1 (continuación)</translation>
    </message>
</context>
<context>
    <name>TRichNotesPage</name>
    <message>
        <location filename="../notes_pages.cpp" line="+96" />
        <source>New</source>
        <translation>Nuevo</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+231" />
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <location line="-229" />
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <location line="+21" />
        <source>B</source>
        <translation>N</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <location line="+5" />
        <source>I</source>
        <translation>K</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <location line="+5" />
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Align left</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Centre</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Align right</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Bullets</source>
        <translation>Viñetas</translation>
    </message>
    <message>
        <location line="+145" />
        <source>This action will delete all current modifications!</source>
        <translation>¡Esta acción eliminará todas las modificaciones actuales!</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continue ?</source>
        <translation>¿Continuar?</translation>
    </message>
    <message>
        <location line="+16" />
        <location line="+1" />
        <source>Text document</source>
        <translation>Documento de texto</translation>
    </message>
    <message>
        <location line="+18" />
        <source>Cannot read the file %1.</source>
        <translation>No se puede leer el archivo %1.</translation>
    </message>
    <message>
        <location line="+13" />
        <location line="+9" />
        <location line="+18" />
        <source>File type not supported!</source>
        <translation>¡Tipo de archivo no admitido!</translation>
    </message>
</context>
<context>
    <name>TStatisticsPage</name>
    <message>
        <location filename="../../batch/ui/statistics_page.cpp" line="+93" />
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
    <message>
        <location line="+14" />
        <source>Acceptance</source>
        <translation>Aceptación</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+13" />
        <source>Criteria of this batch...</source>
        <translation>Criterios de esta serie...</translation>
    </message>
    <message>
        <location line="+140" />
        <source>PASS</source>
        <translation>CONFORME</translation>
    </message>
    <message>
        <location line="+2" />
        <source>FAIL</source>
        <translation>NO CONFORME</translation>
    </message>
    <message>
        <location line="+5" />
        <source>No acceptance criteria: choose a standard in the settings (Acceptance).</source>
        <translation>Sin criterios de aceptación: elija una norma en la configuración (Aceptación).</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1: not judged (%2)</source>
        <translation>%1: no evaluado (%2)</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Criterion</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Required</source>
        <translation>Requerido</translation>
    </message>
</context>
<context>
    <name>TWaitScrDialog</name>
    <message>
        <location filename="../wait_screen_dialog.cpp" line="+12" />
        <source>Infrared</source>
        <translation>Infrarrojos</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Wait for reconnect...</source>
        <translation>Esperando la reconexión...</translation>
    </message>
</context>
<context>
        <name>TJobSummary</name>
        <message>
            <location filename="../../report/summary_export.cpp" line="+149" />
            <source>Batches</source>
            <translation>Series</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Pass</source>
            <translation>Conformes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Fail</source>
            <translation>No conformes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Not judged</source>
            <translation>No evaluadas</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Unreadable</source>
            <translation>Ilegibles</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+32" />
            <location filename="../../report/summary_report.cpp" line="+37" />
            <source>Readings</source>
            <translation>Mediciones</translation>
        </message>
        <message>
            <location line="-31" />
            <source>Deleted readings</source>
            <translation>Mediciones borradas</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Block means</source>
            <translation>Medias de bloque</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+21" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Mean</source>
            <translation>Media</translation>
        </message>
        <message>
            <location line="-20" />
            <source>Standard deviation</source>
            <translation>Desviación estándar</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Median</source>
            <translation>Mediana</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+19" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Minimum</source>
            <translation>Mínimo</translation>
        </message>
        <message>
            <location line="-18" />
            <location line="+18" />
            <location filename="../../report/summary_report.cpp" line="+1" />
            <source>Maximum</source>
            <translation>Máximo</translation>
        </message>
        <message>
            <location line="-17" />
            <location line="+18" />
            <source>Lower limit</source>
            <translation>Límite inferior</translation>
        </message>
        <message>
            <location line="-17" />
            <location line="+17" />
            <source>Upper limit</source>
            <translation>Límite superior</translation>
        </message>
        <message>
            <location line="-16" />
            <location line="+17" />
            <location filename="../../report/summary_report.cpp" line="+1" />
            <source>Cp</source>
            <translation>Cp</translation>
        </message>
        <message>
            <location line="-16" />
            <location line="+16" />
            <location filename="../../report/summary_report.cpp" line="+1" />
            <source>Cpk</source>
            <translation>Cpk</translation>
        </message>
        <message>
            <location line="-8" />
            <location line="+56" />
            <source>File</source>
            <translation>Archivo</translation>
        </message>
        <message>
            <location line="-56" />
            <location line="+56" />
            <location filename="../../report/summary_report.cpp" line="-8" />
            <source>Batch</source>
            <translation>Serie</translation>
        </message>
        <message>
            <location line="-55" />
            <source>User</source>
            <translation>Usuario</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Created</source>
            <translation>Creada</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Changed</source>
            <translation>Modificada</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Gauge</source>
            <translation>Equipo</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Sensor</source>
            <translation>Sonda</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Deleted</source>
            <translation>Borradas</translation>
        </message>
        <message>
            <location line="+0" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Blocks</source>
            <translation>Bloques</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Std dev</source>
            <translation>Desv. est.</translation>
        </message>
        <message>
            <location line="+4" />
            <location filename="../../report/summary_report.cpp" line="+5" />
            <source>Verdict</source>
            <translation>Veredicto</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Remark</source>
            <translation>Observación</translation>
        </message>
        <message>
            <location line="+48" />
            <source>Number</source>
            <translation>Número</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Value (um)</source>
            <translation>Valor (um)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Status</source>
            <translation>Estado</translation>
        </message>
    </context>
    <context>
    <name>TLinkError</name>
    <message>
        <source>Unknown device address !!!</source>
        <translation>Dirección de aparato desconocida !!!</translation>
    </message>
    <message>
        <source>Unknown sender address !!!</source>
        <translation>Dirección de emisor desconocida !!!</translation>
    </message>
    <message>
        <source>Data faulty !!!</source>
        <translation>Datos erróneos !!!</translation>
    </message>
    <message>
        <source>Checksum faulty !!!</source>
        <translation>Suma de control errónea !!!</translation>
    </message>
    <message>
        <source>Function is not activated !!!</source>
        <translation>La función no está activada !!!</translation>
    </message>
    <message>
        <source>Channel is busy !!!</source>
        <translation>El canal está ocupado !!!</translation>
    </message>
    <message>
        <source>Device not present !!!</source>
        <translation>Aparato no presente !!!</translation>
    </message>
    <message>
        <source>Device not connected !!!</source>
        <translation>Aparato no conectado !!!</translation>
    </message>
    <message>
        <source>Unknown command !!!</source>
        <translation>Comando desconocido !!!</translation>
    </message>
    <message>
        <source>Wrong number of parameters !!!</source>
        <translation>Número de parámetros incorrecto !!!</translation>
    </message>
    <message>
        <source>Parameters missing !!!</source>
        <translation>Faltan parámetros !!!</translation>
    </message>
    <message>
        <source>Too many parameters !!!</source>
        <translation>Demasiados parámetros !!!</translation>
    </message>
    <message>
        <source>Range error !!!</source>
        <translation>Error de rango !!!</translation>
    </message>
    <message>
        <source>Syntax error !!!</source>
        <translation>Error de sintaxis !!!</translation>
    </message>
    <message>
        <source>Command not implemented !!!</source>
        <translation>Comando no implementado !!!</translation>
    </message>
    <message>
        <source>Setting not allowed !!!</source>
        <translation>Ajuste no permitido !!!</translation>
    </message>
    <message>
        <source>No RS232 interface in the system !!!</source>
        <translation>No hay ninguna interfaz RS232 en el sistema !!!</translation>
    </message>
    <message>
        <source>No FTDI USB interface in the system !!!</source>
        <translation>No hay ninguna interfaz USB FTDI en el sistema !!!</translation>
    </message>
    <message>
        <source>The FTDI USB driver is not available: the kernel driver ftdi_sio must be loaded and the udev rule 99-kelvo7-ftdi.rules installed !!!</source>
        <translation>El controlador USB FTDI no está disponible: el controlador del núcleo ftdi_sio debe estar cargado y la regla udev 99-kelvo7-ftdi.rules instalada !!!</translation>
    </message>
    <message>
        <source>No infrared adapter in the system !!!</source>
        <translation>No hay ningún adaptador de infrarrojos en el sistema !!!</translation>
    </message>
    <message>
        <source>There are no devices in the device list !!!</source>
        <translation>No hay aparatos en la lista de aparatos !!!</translation>
    </message>
    <message>
        <source>The given device was not found in the device list !!!</source>
        <translation>El aparato indicado no se encontró en la lista de aparatos !!!</translation>
    </message>
    <message>
        <source>Index exceeds the size of the device list !!!</source>
        <translation>El índice supera el tamaño de la lista de aparatos !!!</translation>
    </message>
    <message>
        <source>No device name present !!!</source>
        <translation>No hay nombre de aparato !!!</translation>
    </message>
    <message>
        <source>No port selected !!!</source>
        <translation>No hay ningún puerto seleccionado !!!</translation>
    </message>
    <message>
        <source>Error in MsgToGen !!!</source>
        <translation>Error en MsgToGen !!!</translation>
    </message>
    <message>
        <source>Error in GenToMsg !!!</source>
        <translation>Error en GenToMsg !!!</translation>
    </message>
    <message>
        <source>Error in line command !!!</source>
        <translation>Error en el comando de línea !!!</translation>
    </message>
    <message>
        <source>The interface could not be opened !!!</source>
        <translation>No se pudo abrir la interfaz !!!</translation>
    </message>
    <message>
        <source>Wrong telegram checksum !!!</source>
        <translation>Suma de control del telegrama incorrecta !!!</translation>
    </message>
    <message>
        <source>Reception time-out !!!</source>
        <translation>Tiempo de recepción agotado !!!</translation>
    </message>
    <message>
        <source>Send time-out !!!</source>
        <translation>Tiempo de envío agotado !!!</translation>
    </message>
    <message>
        <source>The addressed device has problems !!!</source>
        <translation>El aparato direccionado tiene problemas !!!</translation>
    </message>
    <message>
        <source>Wrong address !!!</source>
        <translation>Dirección incorrecta !!!</translation>
    </message>
    <message>
        <source>CYC time-out !!!</source>
        <translation>Tiempo CYC agotado !!!</translation>
    </message>
    <message>
        <source>Wrong USB IO direction register !!!</source>
        <translation>Registro de dirección E/S USB incorrecto !!!</translation>
    </message>
    <message>
        <source>Receive buffer overflow !!!</source>
        <translation>Desbordamiento del búfer de recepción !!!</translation>
    </message>
    <message>
        <source>Unknown internal error in TNVKComm !!!</source>
        <translation>Error interno desconocido en TNVKComm !!!</translation>
    </message>
</context>
    <context>
        <name>TSummaryChartView</name>
        <message>
            <location filename="../summary/summary_chart_view.cpp" line="+35" />
            <source>%1
Mean %2 (block means %3 to %4)</source>
            <translation>%1
Media %2 (medias de bloque de %3 a %4)</translation>
        </message>
    </context>
    <context>
        <name>TSummaryModel</name>
        <message>
            <location filename="../summary/summary_model.cpp" line="+81" />
            <source>File</source>
            <translation>Archivo</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Batch</source>
            <translation>Serie</translation>
        </message>
        <message>
            <location line="+2" />
            <source>User</source>
            <translation>Usuario</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Created</source>
            <translation>Creada</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Gauge</source>
            <translation>Equipo</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Readings</source>
            <translation>Mediciones</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Deleted</source>
            <translation>Borradas</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Blocks</source>
            <translation>Bloques</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Mean</source>
            <translation>Media</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Std dev</source>
            <translation>Desv. est.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Minimum</source>
            <translation>Mínimo</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Maximum</source>
            <translation>Máximo</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Limits</source>
            <translation>Límites</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Cp</source>
            <translation>Cp</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Cpk</source>
            <translation>Cpk</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Verdict</source>
            <translation>Veredicto</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Remark</source>
            <translation>Observación</translation>
        </message>
        <message>
            <location line="+95" />
            <source>reading...</source>
            <translation>leyendo...</translation>
        </message>
    </context>
    <context>
        <name>TSummaryWindow</name>
        <message>
            <location filename="../summary/summary_window.cpp" line="+36" />
            <source>Summary - %1</source>
            <translation>Resumen - %1</translation>
        </message>
        <message>
            <location line="+19" />
            <source>All batches</source>
            <translation>Todas las series</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Failing</source>
            <translation>No conformes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Not judged</source>
            <translation>No evaluadas</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Unreadable</source>
            <translation>Ilegibles</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Show:</source>
            <translation>Mostrar:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Export PDF...</source>
            <translation>Exportar PDF...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export workbook...</source>
            <translation>Exportar libro...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export CSV...</source>
            <translation>Exportar CSV...</translation>
        </message>
        <message>
            <location line="+7" />
            <location line="+190" />
            <source>Print...</source>
            <translation>Imprimir...</translation>
        </message>
        <message>
            <location line="-185" />
            <source>Close</source>
            <translation>Cerrar</translation>
        </message>
        <message>
            <location line="+42" />
            <source>Reading %1 files...</source>
            <translation>Leyendo %1 archivos...</translation>
        </message>
        <message>
            <location line="+53" />
            <source>%1: %2 batches, %3 pass, %4 fail, %5 not judged, %6 unreadable; %7 readings (%8 deleted)</source>
            <translation>%1: %2 series, %3 conformes, %4 no conformes, %5 no evaluadas, %6 ilegibles; %7 mediciones (%8 borradas)</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Over all %1 block means: mean %2, std dev %3, median %4, minimum %5, maximum %6, Cp %7, Cpk %8</source>
            <translation>Sobre las %1 medias de bloque: media %2, desv. est. %3, mediana %4, mínimo %5, máximo %6, Cp %7, Cpk %8</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Cancelled: not every file was read.</source>
            <translation>Cancelado: no se leyeron todos los archivos.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>%1 cannot be shown:
%2</source>
            <translation>No se puede mostrar %1:
%2</translation>
        </message>
        <message>
            <location line="+23" />
            <source>The summary is not complete yet.</source>
            <translation>El resumen aún no está completo.</translation>
        </message>
        <message>
            <location line="+15" />
            <source>PDF files (*.pdf)</source>
            <translation>Archivos PDF (*.pdf)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Workbooks (*.xlsx)</source>
            <translation>Libros (*.xlsx)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>CSV files (*.csv)</source>
            <translation>Archivos CSV (*.csv)</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Summary</source>
            <translation>Resumen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Export summary</source>
            <translation>Exportar resumen</translation>
        </message>
    </context>
</TS>
