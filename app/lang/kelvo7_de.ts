<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
    <context>
        <name>SelectLanguage</name>
        <message>
            <location filename="../setup/language.cpp" line="+83" />
            <source>To activate your language selection, close current application and restart it again.</source>
            <translation>Um die gewählte Sprache zu aktivieren, beenden Sie die Anwendung und starten Sie sie erneut.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Do you want to quit application now ?</source>
            <translation>Möchten Sie die Anwendung jetzt beenden ?</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Information</source>
            <translation>Information</translation>
        </message>
    </context>
    <context>
        <name>TDistributionChart</name>
        <message>
            <location filename="../../batch/ui/chart_pages.cpp" line="+440" />
            <source>within the limits</source>
            <translation>innerhalb der Grenzwerte</translation>
        </message>
        <message>
            <location line="+2" />
            <source>above the limit</source>
            <translation>oberhalb des Grenzwerts</translation>
        </message>
        <message>
            <location line="+2" />
            <source>below the limit</source>
            <translation>unterhalb des Grenzwerts</translation>
        </message>
    </context>
    <context>
        <name>TFileBrowser</name>
        <message>
            <location filename="../browser/file_browser.cpp" line="+65" />
            <source>Back</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <location line="+1" />
            <source>One level up</source>
            <translation>Eine Ebene höher</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+237" />
            <location line="+4" />
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <location line="-240" />
            <source>Show directory tree</source>
            <translation>Verzeichnisbaum anzeigen</translation>
        </message>
        <message>
            <location line="+87" />
            <source>List</source>
            <translation>Liste</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Details</source>
            <translation>Details</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Symbols</source>
            <translation>Symbole</translation>
        </message>
        <message>
            <location line="+145" />
            <source>Move the folder "%1" and its contents to the trash?</source>
            <translation>Den Ordner „%1“ mit seinem Inhalt in den Papierkorb verschieben?</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Move "%1" to the trash?</source>
            <translation>„%1“ in den Papierkorb verschieben?</translation>
        </message>
        <message>
            <location line="+5" />
            <source>"%1" could not be moved to the trash.</source>
            <translation>„%1“ konnte nicht in den Papierkorb verschoben werden.</translation>
        </message>
    </context>
    <context>
        <name>TFilePreview</name>
        <message>
            <location filename="../browser/file_preview.cpp" line="+221" />
            <source>LibreOffice is needed to show this document.</source>
            <translation>Zum Anzeigen dieses Dokuments wird LibreOffice benötigt.</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Loading document...</source>
            <translation>Dokument wird geladen...</translation>
        </message>
        <message>
            <location line="+14" />
            <source>[The rest of this file is not shown.]</source>
            <translation>[Der Rest dieser Datei wird nicht angezeigt.]</translation>
        </message>
    </context>
    <context>
        <name>TFormSetup</name>
        <message>
            <location filename="../setup/form_setup.cpp" line="+68" />
            <source>Setup</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <location line="+20" />
            <location line="+13" />
            <source>General</source>
            <translation>Allgemein</translation>
        </message>
        <message>
            <location line="-12" />
            <location line="+13" />
            <location line="+123" />
            <source>Interface</source>
            <translation>Schnittstelle</translation>
        </message>
        <message>
            <location line="-135" />
            <location line="+13" />
            <source>Export</source>
            <translation>Export</translation>
        </message>
        <message>
            <location line="-12" />
            <location line="+13" />
            <source>View</source>
            <translation>Ansicht</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>OK</source>
            <translation>OK</translation>
        </message>
        <message>
            <location line="+56" />
            <source>Fixed number of decimal points</source>
            <translation>Feste Anzahl von Nachkommastellen</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Automatic selection for high readings</source>
            <translation>Automatische Umschaltung bei hohen Messwerten</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Base unit</source>
            <translation>Basiseinheit</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Decimal separator</source>
            <translation>Dezimaltrennzeichen</translation>
        </message>
        <message>
            <location line="+5" />
            <location line="+268" />
            <source>Default document for notes</source>
            <translation>Standarddokument für Notizen</translation>
        </message>
        <message>
            <location line="-260" />
            <source>Unit</source>
            <translation>Einheit</translation>
        </message>
        <message>
            <location line="+10" />
            <source>automatic detection</source>
            <translation>automatische Erkennung</translation>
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
            <translation>Automatische Suche nach Geräten beim Programmstart</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Statistics</source>
            <translation>Statistik</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Readings</source>
            <translation>Messwerte</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Notes</source>
            <translation>Notizen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Histogram</source>
            <translation>Histogramm</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Trenddiagram</source>
            <translation>Trenddiagramm</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+37" />
            <source>Picture</source>
            <translation>Bild</translation>
        </message>
        <message>
            <location line="-36" />
            <source>Show file after export</source>
            <translation>Datei nach dem Export anzeigen</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Elements to be exported</source>
            <translation>Zu exportierende Elemente</translation>
        </message>
        <message>
            <location line="+1" />
            <source>(only with report)</source>
            <translation>(nur mit Bericht)</translation>
        </message>
        <message>
            <location line="+16" />
            <source>Favourite directory for data export. </source>
            <translation>Bevorzugtes Verzeichnis für den Datenexport. </translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+201" />
            <source>Company logo (only for report)</source>
            <translation>Firmenlogo (nur für Bericht)</translation>
        </message>
        <message>
            <location line="-195" />
            <source>Quick info of batches</source>
            <translation>Kurzinfo zu Messreihen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Show deleted readings</source>
            <translation>Gelöschte Messwerte anzeigen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Word / Excel document</source>
            <translation>Word-/Excel-Dokument</translation>
        </message>
        <message>
            <location line="+1" />
            <source>PDF document</source>
            <translation>PDF-Dokument</translation>
        </message>
        <message>
            <location line="+10" />
            <source>File preview</source>
            <translation>Dateivorschau</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Check RS232 Port</source>
            <translation>RS232-Schnittstelle prüfen</translation>
        </message>
        <message>
            <location line="+5" />
            <source>All</source>
            <translation>Alle</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Check USB Port</source>
            <translation>USB-Schnittstelle prüfen</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Check IrDA Port</source>
            <translation>IrDA-Schnittstelle prüfen</translation>
        </message>
        <message>
            <location line="+142" />
            <source>Favourite directory for data export.</source>
            <translation>Bevorzugtes Verzeichnis für den Datenexport.</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Keine</translation>
        </message>
        <message>
            <source>Standard:</source>
            <translation>Norm:</translation>
        </message>
        <message>
            <source>NDFT (ISO 19840, PSPC):</source>
            <translation>NDFT (ISO 19840, PSPC):</translation>
        </message>
        <message>
            <source>Maximum (ISO 19840):</source>
            <translation>Maximum (ISO 19840):</translation>
        </message>
        <message>
            <source>Minimum (SSPC-PA 2):</source>
            <translation>Minimum (SSPC-PA 2):</translation>
        </message>
        <message>
            <source>Maximum (SSPC-PA 2):</source>
            <translation>Maximum (SSPC-PA 2):</translation>
        </message>
        <message>
            <source>Restriction level (SSPC-PA 2):</source>
            <translation>Restriktionsstufe (SSPC-PA 2):</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Abnahme</translation>
        </message>
    </context>
    <context>
        <name>TFormStart</name>
        <message>
            <location filename="../setup/form_start.cpp" line="+88" />
            <source>Version</source>
            <translation>Version</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Build</source>
            <translation>Build</translation>
        </message>
        <message>
            <location line="+14" />
            <source>ENG</source>
            <extracomment>Language tag shown on the splash: the three-letter code of this translation's language.</extracomment>
            <translation>DEU</translation>
        </message>
        <message>
            <location line="+6" />
            <source>OK</source>
            <translation>OK</translation>
        </message>
    </context>
    <context>
        <name>TGaugePanel</name>
        <message>
            <location filename="../gauge_panel.cpp" line="+57" />
            <source>Refresh</source>
            <translation>Aktualisieren</translation>
        </message>
        <message>
            <location line="+1" />
            <source>New batch</source>
            <translation>Neue Messreihe</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Rename</source>
            <translation>Umbenennen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>New directory</source>
            <translation>Neues Verzeichnis</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Download</source>
            <translation>Herunterladen</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+20" />
            <source>Quick info</source>
            <translation>Kurzinfo</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Created:</source>
            <translation>Erstellt:</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Modified:</source>
            <translation>Geändert:</translation>
        </message>
        <message>
            <location line="+0" />
            <source>User:</source>
            <translation>Benutzer:</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Readings:</source>
            <translation>Messwerte:</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Sensor type:</source>
            <translation>Sondentyp:</translation>
        </message>
    </context>
    <context>
        <name>THelpWindow</name>
        <message>
            <location filename="../setup/help_window.cpp" line="+17" />
            <source>Kelvo 7 Help</source>
            <translation>Kelvo 7 Hilfe</translation>
        </message>
        <message>
            <location line="+15" />
            <source>Back</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Forward</source>
            <translation>Vorwärts</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Contents</source>
            <translation>Inhalt</translation>
        </message>
    </context>
    <context>
        <name>TMainScreen</name>
        <message>
            <source>The changes of %1 were saved as %2.</source>
            <translation>Die Änderungen von %1 wurden als %2 gespeichert.</translation>
        </message>
        <message>
            <location filename="../main_screen.cpp" line="+124" />
            <location line="+332" />
            <source>Open file</source>
            <translation>Datei öffnen</translation>
        </message>
        <message>
            <location line="-329" />
            <location line="+285" />
            <source>Save as...</source>
            <translation>Speichern unter...</translation>
        </message>
        <message>
            <location line="-283" />
            <source>Print import</source>
            <translation>Druckprotokoll importieren</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Text document</source>
            <translation>Textdokument</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Excel document</source>
            <translation>Excel-Dokument</translation>
        </message>
        <message>
            <location line="+2" />
            <source>PDF document</source>
            <translation>PDF-Dokument</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Print...</source>
            <translation>Drucken...</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Settings</source>
            <translation>Einstellungen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Quit</source>
            <translation>Beenden</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Undo</source>
            <translation>Rückgängig</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Select all</source>
            <translation>Alles markieren</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
        <message>
            <location line="+2" />
            <source>About this program</source>
            <translation>Über dieses Programm</translation>
        </message>
        <message>
            <location line="+3" />
            <source>German</source>
            <translation>Deutsch</translation>
        </message>
        <message>
            <location line="+0" />
            <source>English</source>
            <translation>Englisch</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Spanish</source>
            <translation>Spanisch</translation>
        </message>
        <message>
            <location line="+0" />
            <source>French</source>
            <translation>Französisch</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Cancel</source>
            <translation>Abbrechen</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Tool bar</source>
            <translation>Symbolleiste</translation>
        </message>
        <message>
            <location line="+44" />
            <source>Overview</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Statistics</source>
            <translation>Statistik</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Readings</source>
            <translation>Messwerte</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Histogram</source>
            <translation>Histogramm</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Trend diagram</source>
            <translation>Trenddiagramm</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Pictures</source>
            <translation>Bilder</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+1" />
            <source>Notes</source>
            <translation>Notizen</translation>
        </message>
        <message>
            <location line="+12" />
            <source>&amp;File</source>
            <translation>&amp;Datei</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Export as</source>
            <translation>Exportieren als</translation>
        </message>
        <message>
            <location line="+10" />
            <source>&amp;Edit</source>
            <translation>&amp;Bearbeiten</translation>
        </message>
        <message>
            <location line="+4" />
            <source>&amp;View</source>
            <translation>&amp;Ansicht</translation>
        </message>
        <message>
            <location line="+3" />
            <source>&amp;Help</source>
            <translation>&amp;Hilfe</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Language</source>
            <translation>Sprache</translation>
        </message>
        <message>
            <location line="+293" />
            <source>Are you sure you want to modify this batch information ?</source>
            <translation>Möchten Sie die Informationen dieser Messreihe wirklich ändern ?</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Continue ?</source>
            <translation>Fortfahren ?</translation>
        </message>
        <message>
            <location filename="../start_up.cpp" line="+163" />
            <source>Initialize Screens</source>
            <translation>Fenster werden initialisiert</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Abnahme</translation>
        </message>
    </context>
    <context>
        <name>TOverviewPage</name>
        <message>
            <location filename="../overview_page.cpp" line="+49" />
            <source>Batch</source>
            <translation>Messreihe</translation>
        </message>
        <message>
            <location line="+12" />
            <source>Batch name:</source>
            <translation>Name der Messreihe:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>User:</source>
            <translation>Benutzer:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Creation date:</source>
            <translation>Erstellungsdatum:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Modification date:</source>
            <translation>Änderungsdatum:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>System data</source>
            <translation>Systemdaten</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Gauge type:</source>
            <translation>Gerätetyp:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Gauge serial number:</source>
            <translation>Geräte-Seriennummer:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Sensor type:</source>
            <translation>Sondentyp:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Sensor serial number:</source>
            <translation>Sonden-Seriennummer:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Calibration</source>
            <translation>Kalibrierung</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Calibration mode:</source>
            <translation>Kalibriermodus:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Calibration points:</source>
            <translation>Kalibrierpunkte:</translation>
        </message>
    </context>
    <context>
        <name>TPicturesPage</name>
        <message>
            <location filename="../pictures_page.cpp" line="+65" />
            <location line="+127" />
            <source>Add</source>
            <translation>Hinzufügen</translation>
        </message>
        <message>
            <location line="-126" />
            <source>Remove</source>
            <translation>Entfernen</translation>
        </message>
        <message>
            <location line="+17" />
            <location line="+122" />
            <source>Export</source>
            <translation>Export</translation>
        </message>
        <message>
            <location line="-76" />
            <source>Cannot read the file %1.</source>
            <translation>Die Datei %1 kann nicht gelesen werden.</translation>
        </message>
        <message>
            <location line="+80" />
            <source>Cannot write the file %1.</source>
            <translation>Die Datei %1 kann nicht geschrieben werden.</translation>
        </message>
    </context>
    <context>
        <name>TReadingListModel</name>
        <message>
            <location filename="../../batch/ui/reading_list_model.cpp" line="+314" />
            <source>Number</source>
            <translation>Nummer</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Reading</source>
            <translation>Messwert</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Measuring system</source>
            <translation>Messsystem</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Limits</source>
            <translation>Grenzwerte</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Notes</source>
            <translation>Notizen</translation>
        </message>
        <message>
            <source>Breaks the acceptance criteria: %1</source>
            <translation>Verletzt die Abnahmekriterien: %1</translation>
        </message>
    </context>
    <context>
        <name>TReadingsPage</name>
        <message>
            <location filename="../../batch/ui/readings_page.cpp" line="+135" />
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Activate</source>
            <translation>Aktivieren</translation>
        </message>
    </context>
    <context>
        <name>TRichNotesPage</name>
        <message>
            <location filename="../notes_pages.cpp" line="+95" />
            <source>New</source>
            <translation>Neu</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+224" />
            <source>Open</source>
            <translation>Öffnen</translation>
        </message>
        <message>
            <location line="-222" />
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Undo</source>
            <translation>Rückgängig</translation>
        </message>
        <message>
            <location line="+21" />
            <source>B</source>
            <translation>F</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Bold</source>
            <translation>Fett</translation>
        </message>
        <message>
            <location line="+5" />
            <source>I</source>
            <translation>K</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Italic</source>
            <translation>Kursiv</translation>
        </message>
        <message>
            <location line="+5" />
            <source>U</source>
            <translation>U</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Underline</source>
            <translation>Unterstrichen</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Align left</source>
            <translation>Linksbündig</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Centre</source>
            <translation>Zentriert</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Align right</source>
            <translation>Rechtsbündig</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Bullets</source>
            <translation>Aufzählungszeichen</translation>
        </message>
        <message>
            <location line="+141" />
            <source>This action will delete all current modifications!</source>
            <translation>Diese Aktion verwirft alle aktuellen Änderungen!</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Continue ?</source>
            <translation>Fortfahren ?</translation>
        </message>
        <message>
            <location line="+16" />
            <location line="+1" />
            <source>Text document</source>
            <translation>Textdokument</translation>
        </message>
        <message>
            <location line="+18" />
            <source>Cannot read the file %1.</source>
            <translation>Die Datei %1 kann nicht gelesen werden.</translation>
        </message>
        <message>
            <location line="+13" />
            <location line="+9" />
            <location line="+18" />
            <source>File type not supported!</source>
            <translation>Dateityp wird nicht unterstützt!</translation>
        </message>
    </context>
    <context>
        <name>TStatisticsPage</name>
        <message>
            <location filename="../../batch/ui/statistics_page.cpp" line="+74" />
            <source>Distribution</source>
            <translation>Verteilung</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Above the upper limit:</source>
            <translation>Über der oberen Grenze:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Within the limits:</source>
            <translation>Innerhalb der Grenzen:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Below the lower limit:</source>
            <translation>Unter der unteren Grenze:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Total:</source>
            <translation>Gesamt:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Limits</source>
            <translation>Grenzwerte</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Upper limit:</source>
            <translation>Obere Grenze:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Lower limit:</source>
            <translation>Untere Grenze:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Limit range:</source>
            <translation>Toleranzbereich:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Extreme values</source>
            <translation>Extremwerte</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Maximum:</source>
            <translation>Maximum:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Minimum:</source>
            <translation>Minimum:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Range:</source>
            <translation>Spannweite:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Statistics</source>
            <translation>Statistik</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Mean value:</source>
            <translation>Mittelwert:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Standard deviation:</source>
            <translation>Standardabweichung:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Coefficient of variation:</source>
            <translation>Variationskoeffizient:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Median:</source>
            <translation>Median:</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Process capability</source>
            <translation>Prozessfähigkeit</translation>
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
            <translation>Messreihenparameter</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Block size:</source>
            <translation>Blockgröße:</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Offset:</source>
            <translation>Offset:</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Roughness:</source>
            <translation>Rauheit:</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Abnahme</translation>
        </message>
        <message>
            <source>PASS</source>
            <translation>BESTANDEN</translation>
        </message>
        <message>
            <source>FAIL</source>
            <translation>NICHT BESTANDEN</translation>
        </message>
        <message>
            <source>No acceptance criteria: choose a standard in the settings (Acceptance).</source>
            <translation>Keine Abnahmekriterien: Norm in den Einstellungen wählen (Abnahme).</translation>
        </message>
        <message>
            <source>%1: not judged (%2)</source>
            <translation>%1: nicht beurteilt (%2)</translation>
        </message>
    </context>
    <context>
        <name>TRecovery</name>
        <message>
            <source>The folder %1 cannot be created.</source>
            <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
        </message>
        <message>
            <source>The batch cannot be written to %1 either.</source>
            <translation>Die Messreihe kann auch nach %1 nicht geschrieben werden.</translation>
        </message>
        <message>
            <source>The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.</source>
            <translation>Die Messreihendatei %1 konnte beim Beenden von Kelvo 7 nicht geschrieben werden. Ihr letzter Stand wurde als %2 gespeichert.</translation>
        </message>
    </context>
<context>
    <name>TGaugePanelControl</name>
    <message>
        <source>Not deleted: </source>
        <translation>Nicht gelöscht: </translation>
    </message>
    <message>
        <source>This name already exists in the current directory level.</source>
        <translation>Dieser Name existiert bereits in der aktuellen Verzeichnisebene.</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>No gauge found !</source>
        <translation>Kein Messgerät gefunden !</translation>
    </message>
    <message>
        <source>OK !!!</source>
        <translation>OK !!!</translation>
    </message>
    <message>
        <source>Data reading error!</source>
        <translation>Fehler beim Lesen der Daten!</translation>
    </message>
    <message>
        <source>No data available for transmission !</source>
        <translation>Keine Daten zur Übertragung vorhanden !</translation>
    </message>
    <message>
        <source>Transmitting</source>
        <translation>Übertrage</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <source>Delete batch...</source>
        <translation>Lösche Messreihe...</translation>
    </message>
    <message>
        <source>Delete directory...</source>
        <translation>Lösche Verzeichnis...</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfe</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <translation>Sind Sie sicher ?</translation>
    </message>
    <message>
        <source>No folder to download into</source>
        <translation>Kein Ordner für die Übertragung</translation>
    </message>
</context>
<context>
    <name>TNewBatchScreen</name>
    <message>
        <source>This value cannot be read: %1</source>
        <translation>Dieser Wert kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Werk</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <source>Australian</source>
        <translation>Australisch</translation>
    </message>
    <message>
        <source>Rough</source>
        <translation>Rau</translation>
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
        <translation>Null</translation>
    </message>
    <message>
        <source>Zero + 1 Point</source>
        <translation>Null + 1 Punkt</translation>
    </message>
    <message>
        <source>Zero + 2 Points</source>
        <translation>Null + 2 Punkte</translation>
    </message>
    <message>
        <source>Zero + 3 Points</source>
        <translation>Null + 3 Punkte</translation>
    </message>
    <message>
        <source>Zero + 4 Points</source>
        <translation>Null + 4 Punkte</translation>
    </message>
    <message>
        <source>This batch name already exists in the current directory level.</source>
        <translation>Dieser Messreihenname existiert bereits in der aktuellen Verzeichnisebene.</translation>
    </message>
    <message>
        <source>New batch</source>
        <translation>Neue Messreihe</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>This wizard prepares a new batch on the gauge.</source>
        <translation>Dieser Assistent legt eine neue Messreihe im Messgerät an.</translation>
    </message>
    <message>
        <source>Batch name:</source>
        <translation>Messreihenname:</translation>
    </message>
    <message>
        <source>Gauge:</source>
        <translation>Messgerät:</translation>
    </message>
    <message>
        <source>Gauge serial number:</source>
        <translation>Seriennummer Messgerät:</translation>
    </message>
    <message>
        <source>Sensor:</source>
        <translation>Sonde:</translation>
    </message>
    <message>
        <source>Sensor serial number:</source>
        <translation>Seriennummer Sonde:</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Name of the batch and of the person who measures it.</source>
        <translation>Name der Messreihe und der messenden Person.</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Calibration and parameters</source>
        <translation>Kalibrierung und Parameter</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <source>Sensor mode</source>
        <translation>Sondenmodus</translation>
    </message>
    <message>
        <source>Calibration mode:</source>
        <translation>Kalibriermodus:</translation>
    </message>
    <message>
        <source>Point %1:</source>
        <translation>Punkt %1:</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clears the calibration points</source>
        <translation>Löscht die Kalibrierpunkte</translation>
    </message>
    <message>
        <source>You cannot modify an existing calibration!</source>
        <translation>Eine bestehende Kalibrierung kann nicht geändert werden!</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation>Obere Grenze:</translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation>Untere Grenze:</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>Roughness:</source>
        <translation>Rauheit:</translation>
    </message>
    <message>
        <source>Block size:</source>
        <translation>Blockgröße:</translation>
    </message>
    <message>
        <source>Calibration from a batch file</source>
        <translation>Kalibrierung aus einer Messreihendatei</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <source>Measuring parameter</source>
        <translation>Messparameter</translation>
    </message>
    <message>
        <source>Measuring mode</source>
        <translation>Messmodus</translation>
    </message>
    <message>
        <source>Single reading</source>
        <translation>Einzelmessung</translation>
    </message>
    <message>
        <source>Continuous mode</source>
        <translation>Dauermessung</translation>
    </message>
    <message>
        <source>Data logging</source>
        <translation>Datenaufzeichnung</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Statistikmodus</translation>
    </message>
    <message>
        <source>Current reading</source>
        <translation>Aktueller Messwert</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Measuring rate</source>
        <translation>Messrate</translation>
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
        <translation>Grafik</translation>
    </message>
    <message>
        <source>Data transfer</source>
        <translation>Datenübertragung</translation>
    </message>
    <message>
        <source>Data transmission error!</source>
        <translation>Fehler bei der Datenübertragung!</translation>
    </message>
    <message>
        <source>The batch could not be written to the gauge.

Press &quot;Back&quot; to repeat the transmission, or &quot;Cancel&quot; to leave.</source>
        <translation>Die Messreihe konnte nicht in das Messgerät geschrieben werden.

Drücken Sie &quot;Zurück&quot;, um die Übertragung zu wiederholen, oder &quot;Abbrechen&quot;.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Batch was created successfully.</source>
        <translation>Die Messreihe wurde erfolgreich angelegt.</translation>
    </message>
    <message>
        <source>Target ball</source>
        <translation>Zielkugel</translation>
    </message>
</context>
<context>
    <name>TMainScreen</name>
    <message>
        <source>(demo gauge)</source>
        <translation>(Demo-Messgerät)</translation>
    </message>
</context>
<context>
    <name>TLinkError</name>
    <message>
        <source>Unknown device address !!!</source>
        <translation>Unbekannte Geräteadresse !!!</translation>
    </message>
    <message>
        <source>Unknown sender address !!!</source>
        <translation>Unbekannte Senderadresse !!!</translation>
    </message>
    <message>
        <source>Data faulty !!!</source>
        <translation>Daten fehlerhaft !!!</translation>
    </message>
    <message>
        <source>Checksum faulty !!!</source>
        <translation>Checksumme fehlerhaft !!!</translation>
    </message>
    <message>
        <source>Function is not activated !!!</source>
        <translation>Funktion ist nicht aktiviert !!!</translation>
    </message>
    <message>
        <source>Channel is busy !!!</source>
        <translation>Kanal ist besetzt !!!</translation>
    </message>
    <message>
        <source>Device not present !!!</source>
        <translation>Gerät nicht vorhanden !!!</translation>
    </message>
    <message>
        <source>Device not connected !!!</source>
        <translation>Gerät nicht verbunden !!!</translation>
    </message>
    <message>
        <source>Unknown command !!!</source>
        <translation>Unbekanntes Kommando !!!</translation>
    </message>
    <message>
        <source>Wrong number of parameters !!!</source>
        <translation>Falsche Anzahl an Parametern !!!</translation>
    </message>
    <message>
        <source>Parameters missing !!!</source>
        <translation>Parametern fehlen !!!</translation>
    </message>
    <message>
        <source>Too many parameters !!!</source>
        <translation>Zuviele Parameter !!!</translation>
    </message>
    <message>
        <source>Range error !!!</source>
        <translation>Bereichsfehler !!!</translation>
    </message>
    <message>
        <source>Syntax error !!!</source>
        <translation>Syntax - Fehler !!!</translation>
    </message>
    <message>
        <source>Command not implemented !!!</source>
        <translation>Kommando nicht implementiert !!!</translation>
    </message>
    <message>
        <source>Setting not allowed !!!</source>
        <translation>Einstellung nicht erlaubt !!!</translation>
    </message>
    <message>
        <source>No RS232 interface in the system !!!</source>
        <translation>Keine RS232-Schnittstelle im System vorhanden !!!</translation>
    </message>
    <message>
        <source>No FTDI USB interface in the system !!!</source>
        <translation>Keine FTDI-USB-Schnittstelle im System vorhanden !!!</translation>
    </message>
    <message>
        <source>The FTDI USB driver is not available: the kernel driver ftdi_sio must be loaded and the udev rule 99-kelvo7-ftdi.rules installed !!!</source>
        <translation>Der FTDI-USB-Treiber ist nicht verfügbar: der Kerneltreiber ftdi_sio muss geladen und die udev-Regel 99-kelvo7-ftdi.rules installiert sein !!!</translation>
    </message>
    <message>
        <source>No infrared adapter in the system !!!</source>
        <translation>Kein Infrarotadapter im System vorhanden !!!</translation>
    </message>
    <message>
        <source>There are no devices in the device list !!!</source>
        <translation>Es befinden sich keine Geräte in der Geräteliste !!!</translation>
    </message>
    <message>
        <source>The given device was not found in the device list !!!</source>
        <translation>Das angegebene Gerät wurde nicht in der Geräteliste gefunden !!!</translation>
    </message>
    <message>
        <source>Index exceeds the size of the device list !!!</source>
        <translation>Index überschreitet die Gerätelistengröße !!!</translation>
    </message>
    <message>
        <source>No device name present !!!</source>
        <translation>Kein Grätename vorhanden !!!</translation>
    </message>
    <message>
        <source>No port selected !!!</source>
        <translation>Kein Port ausgewählt !!!</translation>
    </message>
    <message>
        <source>Error in MsgToGen !!!</source>
        <translation>Fehler in MsgToGen !!!</translation>
    </message>
    <message>
        <source>Error in GenToMsg !!!</source>
        <translation>Fehler in GenToMsg !!!</translation>
    </message>
    <message>
        <source>Error in line command !!!</source>
        <translation>Fehler in Zeilenkommando !!!</translation>
    </message>
    <message>
        <source>The interface could not be opened !!!</source>
        <translation>Schnittstelle konnte nicht geöffnet werden !!!</translation>
    </message>
    <message>
        <source>Wrong telegram checksum !!!</source>
        <translation>Falsche Telegramm-Checksumme !!!</translation>
    </message>
    <message>
        <source>Reception time-out !!!</source>
        <translation>Empfangs-Timeout !!!</translation>
    </message>
    <message>
        <source>Send time-out !!!</source>
        <translation>Sende-Timeout !!!</translation>
    </message>
    <message>
        <source>The addressed device has problems !!!</source>
        <translation>Das angesprochene Gerät hat Probleme !!!</translation>
    </message>
    <message>
        <source>Wrong address !!!</source>
        <translation>Falsche Adresse !!!</translation>
    </message>
    <message>
        <source>CYC time-out !!!</source>
        <translation>CYC - Timeout !!!</translation>
    </message>
    <message>
        <source>Wrong USB IO direction register !!!</source>
        <translation>Falsches USB-IO-Richtungsregister !!!</translation>
    </message>
    <message>
        <source>Receive buffer overflow !!!</source>
        <translation>Empfangspufferüberlauf !!!</translation>
    </message>
    <message>
        <source>Unknown internal error in TNVKComm !!!</source>
        <translation>Unbekannter interner Fehler in der TNVKComm !!!</translation>
    </message>
</context>
</TS>
