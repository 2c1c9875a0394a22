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
            <location filename="../../batch/ui/chart_pages.cpp" line="+440" />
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
            <location line="+237" />
            <location line="+4" />
            <source>Delete</source>
            <translation>Borrar</translation>
        </message>
        <message>
            <location line="-240" />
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
            <location line="+145" />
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
            <location line="+20" />
            <location line="+13" />
            <source>General</source>
            <translation>General</translation>
        </message>
        <message>
            <location line="-12" />
            <location line="+13" />
            <location line="+123" />
            <source>Interface</source>
            <translation>Interfaz</translation>
        </message>
        <message>
            <location line="-135" />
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
            <location line="+268" />
            <source>Default document for notes</source>
            <translation>Documento predeterminado para notas</translation>
        </message>
        <message>
            <location line="-260" />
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
            <location line="+201" />
            <source>Company logo (only for report)</source>
            <translation>Logotipo de la empresa (solo para el informe)</translation>
        </message>
        <message>
            <location line="-195" />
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
            <location line="+142" />
            <source>Favourite directory for data export.</source>
            <translation>Carpeta preferida para la exportación de datos.</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Ninguna</translation>
        </message>
        <message>
            <source>Standard:</source>
            <translation>Norma:</translation>
        </message>
        <message>
            <source>NDFT (ISO 19840, PSPC):</source>
            <translation>NDFT (ISO 19840, PSPC):</translation>
        </message>
        <message>
            <source>Maximum (ISO 19840):</source>
            <translation>Máximo (ISO 19840):</translation>
        </message>
        <message>
            <source>Minimum (SSPC-PA 2):</source>
            <translation>Mínimo (SSPC-PA 2):</translation>
        </message>
        <message>
            <source>Maximum (SSPC-PA 2):</source>
            <translation>Máximo (SSPC-PA 2):</translation>
        </message>
        <message>
            <source>Restriction level (SSPC-PA 2):</source>
            <translation>Nivel de restricción (SSPC-PA 2):</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Aceptación</translation>
        </message>
    </context>
    <context>
        <name>TFormStart</name>
        <message>
            <location filename="../setup/form_start.cpp" line="+88" />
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
        <name>TGaugePanel</name>
        <message>
            <location filename="../gauge_panel.cpp" line="+57" />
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
            <location line="+20" />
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
        <name>TMainScreen</name>
        <message>
            <source>The changes of %1 were saved as %2.</source>
            <translation>Los cambios de %1 se guardaron como %2.</translation>
        </message>
        <message>
            <location filename="../main_screen.cpp" line="+124" />
            <location line="+332" />
            <source>Open file</source>
            <translation>Abrir archivo</translation>
        </message>
        <message>
            <location line="-329" />
            <location line="+285" />
            <source>Save as...</source>
            <translation>Guardar como...</translation>
        </message>
        <message>
            <location line="-283" />
            <source>Print import</source>
            <translation>Importar protocolo impreso</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Text document</source>
            <translation>Documento de texto</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Excel document</source>
            <translation>Documento Excel</translation>
        </message>
        <message>
            <location line="+2" />
            <source>PDF document</source>
            <translation>Documento PDF</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Print...</source>
            <translation>Imprimir...</translation>
        </message>
        <message>
            <location line="+3" />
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
            <location line="+0" />
            <source>English</source>
            <translation>Inglés</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Spanish</source>
            <translation>Español</translation>
        </message>
        <message>
            <location line="+0" />
            <source>French</source>
            <translation>Francés</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Tool bar</source>
            <translation>Barra de herramientas</translation>
        </message>
        <message>
            <location line="+44" />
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
            <location line="+12" />
            <source>&amp;File</source>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Export as</source>
            <translation>Exportar como</translation>
        </message>
        <message>
            <location line="+10" />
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
            <location line="+293" />
            <source>Are you sure you want to modify this batch information ?</source>
            <translation>¿Seguro que desea modificar la información de este lote?</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Continue ?</source>
            <translation>¿Continuar?</translation>
        </message>
        <message>
            <location filename="../start_up.cpp" line="+163" />
            <source>Initialize Screens</source>
            <translation>Inicializando ventanas</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Aceptación</translation>
        </message>
    </context>
    <context>
        <name>TOverviewPage</name>
        <message>
            <location filename="../overview_page.cpp" line="+49" />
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
            <location filename="../pictures_page.cpp" line="+65" />
            <location line="+127" />
            <source>Add</source>
            <translation>Añadir</translation>
        </message>
        <message>
            <location line="-126" />
            <source>Remove</source>
            <translation>Quitar</translation>
        </message>
        <message>
            <location line="+17" />
            <location line="+122" />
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
        <name>TReadingListModel</name>
        <message>
            <location filename="../../batch/ui/reading_list_model.cpp" line="+314" />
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
        <message>
            <source>Breaks the acceptance criteria: %1</source>
            <translation>Incumple los criterios de aceptación: %1</translation>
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
        <name>TRichNotesPage</name>
        <message>
            <location filename="../notes_pages.cpp" line="+95" />
            <source>New</source>
            <translation>Nuevo</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+224" />
            <source>Open</source>
            <translation>Abrir</translation>
        </message>
        <message>
            <location line="-222" />
            <source>Cut</source>
            <translation>Cortar</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Copy</source>
            <translation>Copiar</translation>
        </message>
        <message>
            <location line="+1" />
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
            <location line="+8" />
            <source>Bullets</source>
            <translation>Viñetas</translation>
        </message>
        <message>
            <location line="+141" />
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
            <location filename="../../batch/ui/statistics_page.cpp" line="+74" />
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
            <source>Acceptance</source>
            <translation>Aceptación</translation>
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
            <source>No acceptance criteria: choose a standard in the settings (Acceptance).</source>
            <translation>Sin criterios de aceptación: elija una norma en la configuración (Aceptación).</translation>
        </message>
        <message>
            <source>%1: not judged (%2)</source>
            <translation>%1: no evaluado (%2)</translation>
        </message>
    </context>
    <context>
        <name>TRecovery</name>
        <message>
            <source>The folder %1 cannot be created.</source>
            <translation>No se puede crear la carpeta %1.</translation>
        </message>
        <message>
            <source>The batch cannot be written to %1 either.</source>
            <translation>La serie tampoco se puede escribir en %1.</translation>
        </message>
        <message>
            <source>The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.</source>
            <translation>El archivo de serie %1 no se pudo escribir al cerrar Kelvo 7. Su último estado se guardó como %2.</translation>
        </message>
    </context>
<context>
    <name>TGaugePanelControl</name>
    <message>
        <source>Not deleted: </source>
        <translation>No borrado: </translation>
    </message>
    <message>
        <source>This name already exists in the current directory level.</source>
        <translation>Este nombre ya existe en el nivel de directorio actual.</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Completado</translation>
    </message>
    <message>
        <source>No gauge found !</source>
        <translation>¡No se encontró ningún equipo !</translation>
    </message>
    <message>
        <source>OK !!!</source>
        <translation>OK !!!</translation>
    </message>
    <message>
        <source>Data reading error!</source>
        <translation>¡Error al leer los datos!</translation>
    </message>
    <message>
        <source>No data available for transmission !</source>
        <translation>¡No hay datos para transmitir !</translation>
    </message>
    <message>
        <source>Transmitting</source>
        <translation>Transmitiendo</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Incompleto</translation>
    </message>
    <message>
        <source>Delete batch...</source>
        <translation>Borrando serie...</translation>
    </message>
    <message>
        <source>Delete directory...</source>
        <translation>Borrando directorio...</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Comprobando</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <translation>¿Está seguro ?</translation>
    </message>
    <message>
        <source>No folder to download into</source>
        <translation>No hay carpeta para la descarga</translation>
    </message>
</context>
<context>
    <name>TNewBatchScreen</name>
    <message>
        <source>This value cannot be read: %1</source>
        <translation>Este valor no se puede leer: %1</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Fábrica</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Sueco</translation>
    </message>
    <message>
        <source>Australian</source>
        <translation>Australiano</translation>
    </message>
    <message>
        <source>Rough</source>
        <translation>Rugoso</translation>
    </message>
    <message>
        <source>SSPC</source>
        <translation>SSPC</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Cero</translation>
    </message>
    <message>
        <source>Zero + 1 Point</source>
        <translation>Cero + 1 punto</translation>
    </message>
    <message>
        <source>Zero + 2 Points</source>
        <translation>Cero + 2 puntos</translation>
    </message>
    <message>
        <source>Zero + 3 Points</source>
        <translation>Cero + 3 puntos</translation>
    </message>
    <message>
        <source>Zero + 4 Points</source>
        <translation>Cero + 4 puntos</translation>
    </message>
    <message>
        <source>This batch name already exists in the current directory level.</source>
        <translation>Este nombre de serie ya existe en el nivel de directorio actual.</translation>
    </message>
    <message>
        <source>New batch</source>
        <translation>Nueva serie</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenido</translation>
    </message>
    <message>
        <source>This wizard prepares a new batch on the gauge.</source>
        <translation>Este asistente prepara una nueva serie en el equipo.</translation>
    </message>
    <message>
        <source>Batch name:</source>
        <translation>Nombre de la serie:</translation>
    </message>
    <message>
        <source>Gauge:</source>
        <translation>Equipo:</translation>
    </message>
    <message>
        <source>Gauge serial number:</source>
        <translation>N° de serie del equipo:</translation>
    </message>
    <message>
        <source>Sensor:</source>
        <translation>Sonda:</translation>
    </message>
    <message>
        <source>Sensor serial number:</source>
        <translation>N° de serie de la sonda:</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>Name of the batch and of the person who measures it.</source>
        <translation>Nombre de la serie y de la persona que mide.</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Calibration and parameters</source>
        <translation>Calibración y parámetros</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibración</translation>
    </message>
    <message>
        <source>Sensor mode</source>
        <translation>Modo de sonda</translation>
    </message>
    <message>
        <source>Calibration mode:</source>
        <translation>Modo de calibración:</translation>
    </message>
    <message>
        <source>Point %1:</source>
        <translation>Punto %1:</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Clears the calibration points</source>
        <translation>Borra los puntos de calibración</translation>
    </message>
    <message>
        <source>You cannot modify an existing calibration!</source>
        <translation>¡No se puede modificar una calibración existente!</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation>Límite superior:</translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation>Límite inferior:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>Roughness:</source>
        <translation>Rugosidad:</translation>
    </message>
    <message>
        <source>Block size:</source>
        <translation>Tamaño de bloque:</translation>
    </message>
    <message>
        <source>Calibration from a batch file</source>
        <translation>Calibración de un archivo de serie</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Elegir una carpeta</translation>
    </message>
    <message>
        <source>Measuring parameter</source>
        <translation>Parámetros de medición</translation>
    </message>
    <message>
        <source>Measuring mode</source>
        <translation>Modo de medición</translation>
    </message>
    <message>
        <source>Single reading</source>
        <translation>Medición individual</translation>
    </message>
    <message>
        <source>Continuous mode</source>
        <translation>Medición continua</translation>
    </message>
    <message>
        <source>Data logging</source>
        <translation>Registro de datos</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Modo estadístico</translation>
    </message>
    <message>
        <source>Current reading</source>
        <translation>Lectura actual</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Measuring rate</source>
        <translation>Frecuencia de medición</translation>
    </message>
    <message>
        <source>1 / sec</source>
        <translation>1 / s</translation>
    </message>
    <message>
        <source>2 / sec</source>
        <translation>2 / s</translation>
    </message>
    <message>
        <source>5 / sec</source>
        <translation>5 / s</translation>
    </message>
    <message>
        <source>10 / sec</source>
        <translation>10 / s</translation>
    </message>
    <message>
        <source>20 / sec</source>
        <translation>20 / s</translation>
    </message>
    <message>
        <source>Graphics</source>
        <translation>Gráfico</translation>
    </message>
    <message>
        <source>Data transfer</source>
        <translation>Transferencia de datos</translation>
    </message>
    <message>
        <source>Data transmission error!</source>
        <translation>¡Error en la transmisión de datos!</translation>
    </message>
    <message>
        <source>The batch could not be written to the gauge.

Press &quot;Back&quot; to repeat the transmission, or &quot;Cancel&quot; to leave.</source>
        <translation>No se pudo escribir la serie en el equipo.

Pulse &quot;Atrás&quot; para repetir la transmisión, o &quot;Cancelar&quot; para salir.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Batch was created successfully.</source>
        <translation>La serie se ha creado correctamente.</translation>
    </message>
    <message>
        <source>Target ball</source>
        <translation>Bola objetivo</translation>
    </message>
</context>
<context>
    <name>TMainScreen</name>
    <message>
        <source>(demo gauge)</source>
        <translation>(equipo de demostración)</translation>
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
</TS>
