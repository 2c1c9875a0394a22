<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>SelectLanguage</name>
    <message>
        <location filename="../setup/language.cpp" line="+112" />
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
    <name>TAcceptance</name>
    <message>
        <location filename="../../batch/acceptance_text.cpp" line="+21" />
        <source>Active readings</source>
        <translation>Aktive Messwerte</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Mean of the readings</source>
        <translation>Mittelwert der Messwerte</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+4" />
        <source>Readings below %p of NDFT (%t)</source>
        <translation>Messwerte unter %p der NDFT (%t)</translation>
    </message>
    <message>
        <location line="-3" />
        <source>Readings between %p and 100 % of NDFT</source>
        <translation>Messwerte zwischen %p und 100 % der NDFT</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings above the maximum (%t)</source>
        <translation>Messwerte über dem Maximum (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings at or above NDFT (%t)</source>
        <translation>Messwerte ab der NDFT (%t)</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Spot measurements (blocks)</source>
        <translation>Punktmessungen (Blöcke)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spot means below %p of the minimum (%t)</source>
        <translation>Punktmittelwerte unter %p des Minimums (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spot means above %p of the maximum (%t)</source>
        <translation>Punktmittelwerte über %p des Maximums (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>Area mean (mean of the spot means)</source>
        <translation>Flächenmittelwert (Mittel der Punktmittelwerte)</translation>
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
        <source>NOT JUDGED</source>
        <translation>NICHT BEURTEILT</translation>
    </message>
    <message>
        <source>NDFT %1</source>
        <translation>NDFT %1</translation>
    </message>
    <message>
        <source>maximum %1</source>
        <translation>Maximum %1</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>Stufe %1</translation>
    </message>
    <message>
        <source>minimum %1</source>
        <translation>Minimum %1</translation>
    </message>
    <message>
        <source>ok</source>
        <comment>one criterion met</comment>
        <translation>i. O.</translation>
    </message>
    <message>
        <source>FAIL</source>
        <comment>one criterion not met</comment>
        <translation>n. i. O.</translation>
    </message>
</context>
<context>
    <name>TAcceptanceDialog</name>
    <message>
        <location filename="../../batch/ui/acceptance_dialog.cpp" line="+46" />
        <source>Acceptance criteria of this batch</source>
        <translation>Abnahmekriterien dieser Messreihe</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Use the criteria of the settings</source>
        <translation>Kriterien der Einstellungen verwenden</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Standard:</source>
        <translation>Norm:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NDFT (ISO 19840, PSPC):</source>
        <translation>NDFT (ISO 19840, PSPC):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (ISO 19840):</source>
        <translation>Maximum (ISO 19840):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum (SSPC-PA 2):</source>
        <translation>Minimum (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (SSPC-PA 2):</source>
        <translation>Maximum (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Restriction level (SSPC-PA 2):</source>
        <translation>Restriktionsstufe (SSPC-PA 2):</translation>
    </message>
</context>
<context>
    <name>TDistributionChart</name>
    <message>
        <location filename="../../batch/ui/chart_pages.cpp" line="+433" />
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
        <location filename="../browser/file_browser.cpp" line="+66" />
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
        <location line="+259" />
        <location line="+4" />
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="-262" />
        <source>Show directory tree</source>
        <translation>Verzeichnisbaum anzeigen</translation>
    </message>
    <message>
        <location line="+105" />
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
        <location line="+150" />
        <source>Move the folder "%1" and its contents to the trash?</source>
        <translation>Den Ordner „%1“ mit seinem Inhalt in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <location line="+0" />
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
        <location filename="../browser/file_preview.cpp" line="+231" />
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
    <name>TFormDataImport</name>
    <message>
        <location filename="../import/form_data_import.cpp" line="+27" />
        <source>Import of readings</source>
        <translation>Import von Messwerten</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Double-click to collect several prints; then press OK</source>
        <translation>Doppelklick, um mehrere Ausdrucke zu sammeln; danach OK drücken</translation>
    </message>
    <message>
        <location line="+4" />
        <source>To import readings please use the print function of gauge (Send data to PC)</source>
        <translation>Zum Importieren der Messwerte bitte die Druckfunktion des Messgeräts verwenden (Daten an PC senden)</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Note:</source>
        <translation>Hinweis:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Make sure the transmission protocol is disabled.</source>
        <translation>Stellen Sie sicher, dass das Übertragungsprotokoll ausgeschaltet ist.</translation>
    </message>
    <message>
        <location line="+16" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+67" />
        <location line="+106" />
        <source>Wait</source>
        <translation>Warten</translation>
    </message>
    <message>
        <location line="-72" />
        <source>Transmitting data...</source>
        <translation>Daten werden übertragen...</translation>
    </message>
    <message>
        <location line="+54" />
        <source>Data being evaluated...</source>
        <translation>Daten werden ausgewertet...</translation>
    </message>
    <message>
        <location line="+23" />
        <source>Data set has been imported successfully.</source>
        <translation>Der Datensatz wurde erfolgreich importiert.</translation>
    </message>
</context>
<context>
    <name>TFormSetup</name>
    <message>
        <location filename="../setup/form_setup.cpp" line="+88" />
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
        <location line="+127" />
        <source>Interface</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <location line="-139" />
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
        <location line="+59" />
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
        <location line="+376" />
        <source>Default document for notes</source>
        <translation>Standarddokument für Notizen</translation>
    </message>
    <message>
        <location line="-368" />
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <location line="+11" />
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
        <location line="+13" />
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
        <location line="+40" />
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <location line="-39" />
        <source>Show file after export</source>
        <translation>Datei nach dem Export anzeigen</translation>
    </message>
    <message>
        <location line="+10" />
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
        <location line="+309" />
        <source>Company logo (only for report)</source>
        <translation>Firmenlogo (nur für Bericht)</translation>
    </message>
    <message>
        <location line="-302" />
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
        <location line="+11" />
        <source>File preview</source>
        <translation>Dateivorschau</translation>
    </message>
    <message>
        <location line="+16" />
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <location line="+45" />
        <source>Check RS232 Port</source>
        <translation>RS232-Schnittstelle prüfen</translation>
    </message>
    <message>
        <location line="+5" />
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Check USB Port</source>
        <translation>USB-Schnittstelle prüfen</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Check IrDA Port</source>
        <translation>IrDA-Schnittstelle prüfen</translation>
    </message>
    <message>
        <location line="+196" />
        <source>Favourite directory for data export.</source>
        <translation>Bevorzugtes Verzeichnis für den Datenexport.</translation>
    </message>
    <message>
        <location line="-272" />
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Standard:</source>
        <translation>Norm:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NDFT (ISO 19840, PSPC):</source>
        <translation>NDFT (ISO 19840, PSPC):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (ISO 19840):</source>
        <translation>Maximum (ISO 19840):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum (SSPC-PA 2):</source>
        <translation>Minimum (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (SSPC-PA 2):</source>
        <translation>Maximum (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Restriction level (SSPC-PA 2):</source>
        <translation>Restriktionsstufe (SSPC-PA 2):</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Acceptance</source>
        <translation>Abnahme</translation>
    </message>
</context>
<context>
    <name>TFormStart</name>
    <message>
        <location filename="../setup/form_start.cpp" line="+96" />
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Build</source>
        <translation>Build</translation>
    </message>
    <message>
        <location line="+15" />
        <source>ENG</source>
        <extracomment>Language tag shown on the splash: the three-letter code of this translation's language.</extracomment>
        <translation>DEU</translation>
    </message>
    <message>
        <location line="+5" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TGaugeError</name>
    <message>
        <source>Flash write error !!!</source>
        <translation>Flash-Schreibfehler !!!</translation>
    </message>
    <message>
        <source>Parameter not found !!!</source>
        <translation>Parameter nicht gefunden !!!</translation>
    </message>
    <message>
        <source>Memory full !!!</source>
        <translation>Speicher voll !!!</translation>
    </message>
    <message>
        <source>Function execution error !!!</source>
        <translation>Funktionsausführungsfehler !!!</translation>
    </message>
</context>
<context>
    <name>TGaugePanel</name>
    <message>
        <location filename="../../gauge/ui/gauge_panel.cpp" line="+60" />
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
        <location line="+26" />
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
    <name>TGaugePanelControl</name>
    <message>
        <location filename="../../gauge/ui/gauge_panel_control.cpp" line="+34" />
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No gauge found !</source>
        <translation>Kein Messgerät gefunden !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>OK !!!</source>
        <translation>OK !!!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Data reading error!</source>
        <translation>Fehler beim Lesen der Daten!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No data available for transmission !</source>
        <translation>Keine Daten zur Übertragung vorhanden !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Transmitting</source>
        <translation>Übertrage</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Incomplete</source>
        <translation>Unvollständig</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete batch...</source>
        <translation>Lösche Messreihe...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete directory...</source>
        <translation>Lösche Verzeichnis...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Check</source>
        <translation>Prüfe</translation>
    </message>
    <message>
        <location line="+45" />
        <source>Are you sure ?</source>
        <translation>Sind Sie sicher ?</translation>
    </message>
    <message>
        <location line="+239" />
        <source>No folder to download into</source>
        <translation>Kein Ordner für die Übertragung</translation>
    </message>
    <message>
        <location line="+46" />
        <source>Delete the batch "%1" from the gauge.</source>
        <translation>Die Messreihe „%1“ im Messgerät löschen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the empty directory "%1" from the gauge.</source>
        <translation>Das leere Verzeichnis „%1“ im Messgerät löschen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the directory "%1" from the gauge, with the batch it holds.</source>
        <translation>Das Verzeichnis „%1“ mit der Messreihe darin im Messgerät löschen.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete the directory "%1" from the gauge, with the %2 batches it holds.</source>
        <translation>Das Verzeichnis „%1“ mit den %2 Messreihen darin im Messgerät löschen.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the ticked elements from the gauge: %1 batches in %2 directories and beside them.</source>
        <translation>Die angehakten Elemente im Messgerät löschen: %1 Messreihen in %2 Verzeichnissen und daneben.</translation>
    </message>
<message>
        <source>Not deleted: </source>
        <translation>Nicht gelöscht: </translation>
    </message>
    <message>
        <source>This name already exists in the current directory level.</source>
        <translation>Dieser Name existiert bereits in der aktuellen Verzeichnisebene.</translation>
    </message>
        <message>
        <source>%1  (Error %2)</source>
        <translation>%1  (Fehler %2)</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <location filename="../setup/help_window.cpp" line="+18" />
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
        <location filename="../main_screen.cpp" line="+447" />
        <source>The changes of %1 were saved as %2.</source>
        <translation>Die Änderungen von %1 wurden als %2 gespeichert.</translation>
    </message>
    <message>
        <location line="-276" />
        <location line="+378" />
        <source>Open file</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <location line="-375" />
        <location line="+330" />
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <location line="-328" />
        <source>Print import</source>
        <translation>Druckprotokoll importieren</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Text document</source>
        <translation>Textdokument</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Excel document</source>
        <translation>Excel-Dokument</translation>
    </message>
    <message>
        <location line="+3" />
        <source>PDF document</source>
        <translation>PDF-Dokument</translation>
    </message>
    <message>
        <location filename="../export/report_actions.cpp" line="+37" />
        <source>File already exists! Continue ?</source>
        <translation>Die Datei existiert bereits! Fortfahren ?</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Exporting data</source>
        <translation>Daten werden exportiert</translation>
    </message>
    <message>
        <location line="+14" />
        <location line="+26" />
        <source>Completed</source>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <location line="-7" />
        <location filename="../main_screen.cpp" line="+6" />
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Please wait...</source>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <location line="+25" />
        <source>Print page %1</source>
        <translation>Seite %1 wird gedruckt</translation>
    </message>
    <message>
        <location filename="../main_screen.cpp" line="-2" />
        <source>CSV list of readings</source>
        <translation>CSV-Liste der Messwerte</translation>
    </message>
    <message>
        <location line="+5" />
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
        <location line="+1" />
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spanish</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Tool bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <location line="+54" />
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <location line="+7" />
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
        <location line="+13" />
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location filename="../export/report_actions.cpp" line="+10" />
        <location filename="../main_screen.cpp" line="+5" />
        <source>Export as</source>
        <translation>Exportieren als</translation>
    </message>
    <message>
        <location filename="../main_screen.cpp" line="+11" />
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
        <location line="+350" />
        <source>Are you sure you want to modify this batch information ?</source>
        <translation>Möchten Sie die Informationen dieser Messreihe wirklich ändern ?</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continue ?</source>
        <translation>Fortfahren ?</translation>
    </message>
    <message>
        <location filename="../start_up.cpp" line="+184" />
        <source>Initialize Screens</source>
        <translation>Fenster werden initialisiert</translation>
    </message>
    <message>
        <location line="+16" />
        <source>(demo gauge)</source>
        <translation>(Demo-Messgerät)</translation>
    </message>
    <message>
        <location filename="../import/print_import_action.cpp" line="+41" />
        <location line="+52" />
        <source>Import from text file...</source>
        <translation>Import aus Textdatei...</translation>
    </message>
    <message>
        <location line="-50" />
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Textdateien (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Cannot read the file %1.</source>
        <translation>Die Datei %1 kann nicht gelesen werden.</translation>
    </message>
<message>
            <source>Acceptance</source>
            <translation>Abnahme</translation>
        </message>
    <message>
        <source>The gauge is still at work (a download or a new batch).</source>
        <translation>Das Messgerät arbeitet noch (eine Übertragung oder eine neue Messreihe).</translation>
    </message>
    <message>
        <source>Stop the gauge work and close the program?</source>
        <translation>Die Arbeit mit dem Messgerät abbrechen und das Programm beenden?</translation>
    </message>
</context>
<context>
    <name>TNewBatchScreen</name>
    <message>
        <location filename="../../gauge/ui/new_batch_screen.cpp" line="+57" />
        <source>Factory</source>
        <translation>Werk</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Manual</source>
        <translation>Manuell</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Swedish</source>
        <translation>Schwedisch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Australian</source>
        <translation>Australisch</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Rough</source>
        <translation>Rau</translation>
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
        <translation>Null</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 1 Point</source>
        <translation>Null + 1 Punkt</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 2 Points</source>
        <translation>Null + 2 Punkte</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 3 Points</source>
        <translation>Null + 3 Punkte</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 4 Points</source>
        <translation>Null + 4 Punkte</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This batch name already exists in the current directory level.</source>
        <translation>Dieser Messreihenname existiert bereits in der aktuellen Verzeichnisebene.</translation>
    </message>
    <message>
        <location line="+21" />
        <source>New batch</source>
        <translation>Neue Messreihe</translation>
    </message>
    <message>
        <location line="+18" />
        <source>The values entered for the new batch will be lost.</source>
        <translation>Die für die neue Messreihe eingegebenen Werte gehen verloren.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cancel the new batch?</source>
        <translation>Neue Messreihe abbrechen?</translation>
    </message>
    <message>
        <location line="+35" />
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This wizard prepares a new batch on the gauge.</source>
        <translation>Dieser Assistent legt eine neue Messreihe im Messgerät an.</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+21" />
        <source>Batch name:</source>
        <translation>Messreihenname:</translation>
    </message>
    <message>
        <location line="-20" />
        <source>Gauge:</source>
        <translation>Messgerät:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Gauge serial number:</source>
        <translation>Seriennummer Messgerät:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor:</source>
        <translation>Sonde:</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor serial number:</source>
        <translation>Seriennummer Sonde:</translation>
    </message>
    <message>
        <location line="+11" />
        <source>User name</source>
        <translation>Benutzername</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Name of the batch and of the person who measures it.</source>
        <translation>Name der Messreihe und der messenden Person.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Calibration and parameters</source>
        <translation>Kalibrierung und Parameter</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Calibration</source>
        <translation>Kalibrierung</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+272" />
        <source>Sensor mode</source>
        <translation>Sondenmodus</translation>
    </message>
    <message>
        <location line="-265" />
        <source>Calibration mode:</source>
        <translation>Kalibriermodus:</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Point %1:</source>
        <translation>Punkt %1:</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Active</source>
        <translation>Aktiv</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Clears the calibration points</source>
        <translation>Löscht die Kalibrierpunkte</translation>
    </message>
    <message>
        <location line="+2" />
        <source>You cannot modify an existing calibration!</source>
        <translation>Eine bestehende Kalibrierung kann nicht geändert werden!</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <location line="+14" />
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
        <source>Offset:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Roughness:</source>
        <translation>Rauheit:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size:</source>
        <translation>Blockgröße:</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Calibration from a batch file</source>
        <translation>Kalibrierung aus einer Messreihendatei</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+39" />
        <source>Choose a folder</source>
        <translation>Ordner wählen</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Measuring parameter</source>
        <translation>Messparameter</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Measuring mode</source>
        <translation>Messmodus</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Single reading</source>
        <translation>Einzelmessung</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continuous mode</source>
        <translation>Dauermessung</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Data logging</source>
        <translation>Datenaufzeichnung</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Statistics mode</source>
        <translation>Statistikmodus</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Current reading</source>
        <translation>Aktueller Messwert</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Measuring rate</source>
        <translation>Messrate</translation>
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
        <translation>Grafik</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Data transfer</source>
        <translation>Datenübertragung</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Data transmission error!</source>
        <translation>Fehler bei der Datenübertragung!</translation>
    </message>
    <message>
        <location line="+2" />
        <source>The batch could not be written to the gauge.

Press "Back" to repeat the transmission, or "Cancel" to leave.</source>
        <translation>Die Messreihe konnte nicht in das Messgerät geschrieben werden.

Drücken Sie "Zurück", um die Übertragung zu wiederholen, oder "Abbrechen".</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Finish</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Batch was created successfully.</source>
        <translation>Die Messreihe wurde erfolgreich angelegt.</translation>
    </message>
    <message>
        <location line="+70" />
        <source>Target ball</source>
        <translation>Zielkugel</translation>
    </message>
<message>
        <source>This value cannot be read: %1</source>
        <translation>Dieser Wert kann nicht gelesen werden: %1</translation>
    </message>
    </context>
<context>
    <name>TOverviewPage</name>
    <message>
        <location filename="../overview_page.cpp" line="+41" />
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
        <location filename="../pictures_page.cpp" line="+67" />
        <location line="+129" />
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="-128" />
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <location line="+17" />
        <location line="+124" />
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
    <name>TPrintImport</name>
    <message>
        <location filename="../import/print_import_run.cpp" line="+29" />
        <source>Error in the order !!!</source>
        <translation>Fehler in der Reihenfolge !!!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>First found reading-number isn`t 1  (</source>
        <translation>Die erste gefundene Messwertnummer ist nicht 1  (</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No readings found !</source>
        <translation>Keine Messwerte gefunden !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size determination error!</source>
        <translation>Fehler bei der Bestimmung der Blockgröße!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File cannot be saved to the selected directory:</source>
        <translation>Die Datei kann nicht im gewählten Verzeichnis gespeichert werden:</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File will be saved to:</source>
        <translation>Die Datei wird gespeichert in:</translation>
    </message>
</context>
<context>
    <name>TReadingListModel</name>
    <message>
        <location filename="../../batch/ui/reading_list_model.cpp" line="+140" />
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Reading</source>
        <translation>Messwert</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Measuring system</source>
        <translation>Messsystem</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Limits</source>
        <translation>Grenzwerte</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <location line="-53" />
        <source>Breaks the acceptance criteria: %1</source>
        <translation>Verletzt die Abnahmekriterien: %1</translation>
    </message>
</context>
<context>
    <name>TReadingsPage</name>
    <message>
        <location filename="../../batch/ui/readings_page.cpp" line="+155" />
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
    <name>TRecovery</name>
    <message>
        <location filename="../recovery.cpp" line="+36" />
        <source>The folder %1 cannot be created.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <location line="+12" />
        <source>The batch cannot be written to %1 either.</source>
        <translation>Die Messreihe kann auch nach %1 nicht geschrieben werden.</translation>
    </message>
    <message>
        <location line="+28" />
        <source>The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.</source>
        <translation>Die Messreihendatei %1 konnte beim Beenden von Kelvo 7 nicht geschrieben werden. Ihr letzter Stand wurde als %2 gespeichert.</translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message>
        <location filename="../../report/report_builder.cpp" line="+89" />
        <source>%1 (continued)</source>
        <translation>%1 (Fortsetzung)</translation>
    </message>
</context>
<context>
    <name>TRichNotesPage</name>
    <message>
        <location filename="../notes_pages.cpp" line="+96" />
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+231" />
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="-229" />
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+2" />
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
        <location line="+10" />
        <source>Bullets</source>
        <translation>Aufzählungszeichen</translation>
    </message>
    <message>
        <location line="+145" />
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
        <location filename="../../batch/ui/statistics_page.cpp" line="+93" />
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
        <location line="+14" />
        <source>Acceptance</source>
        <translation>Abnahme</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+13" />
        <source>Criteria of this batch...</source>
        <translation>Kriterien dieser Messreihe...</translation>
    </message>
    <message>
        <location line="+140" />
        <source>PASS</source>
        <translation>BESTANDEN</translation>
    </message>
    <message>
        <location line="+2" />
        <source>FAIL</source>
        <translation>NICHT BESTANDEN</translation>
    </message>
    <message>
        <location line="+5" />
        <source>No acceptance criteria: choose a standard in the settings (Acceptance).</source>
        <translation>Keine Abnahmekriterien: Norm in den Einstellungen wählen (Abnahme).</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1: not judged (%2)</source>
        <translation>%1: nicht beurteilt (%2)</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Criterion</source>
        <translation>Kriterium</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Required</source>
        <translation>Gefordert</translation>
    </message>
</context>
<context>
    <name>TWaitScrDialog</name>
    <message>
        <location filename="../wait_screen_dialog.cpp" line="+12" />
        <source>Infrared</source>
        <translation>Infrarot</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Wait for reconnect...</source>
        <translation>Warten auf erneute Verbindung...</translation>
    </message>
</context>
<context>
        <name>TJobSummary</name>
        <message>
            <location filename="../../report/summary_export.cpp" line="+149" />
            <source>Batches</source>
            <translation>Messreihen</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Pass</source>
            <translation>Bestanden</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Fail</source>
            <translation>Nicht bestanden</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Not judged</source>
            <translation>Nicht bewertet</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Unreadable</source>
            <translation>Nicht lesbar</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+32" />
            <location filename="../../report/summary_report.cpp" line="+37" />
            <source>Readings</source>
            <translation>Messwerte</translation>
        </message>
        <message>
            <location line="-31" />
            <source>Deleted readings</source>
            <translation>Gelöschte Messwerte</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Block means</source>
            <translation>Blockmittelwerte</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+21" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Mean</source>
            <translation>Mittelwert</translation>
        </message>
        <message>
            <location line="-20" />
            <source>Standard deviation</source>
            <translation>Standardabweichung</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Median</source>
            <translation>Median</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+19" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Minimum</source>
            <translation>Minimum</translation>
        </message>
        <message>
            <location line="-18" />
            <location line="+18" />
            <location filename="../../report/summary_report.cpp" line="+1" />
            <source>Maximum</source>
            <translation>Maximum</translation>
        </message>
        <message>
            <location line="-17" />
            <location line="+18" />
            <source>Lower limit</source>
            <translation>Untere Grenze</translation>
        </message>
        <message>
            <location line="-17" />
            <location line="+17" />
            <source>Upper limit</source>
            <translation>Obere Grenze</translation>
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
            <translation>Datei</translation>
        </message>
        <message>
            <location line="-56" />
            <location line="+56" />
            <location filename="../../report/summary_report.cpp" line="-8" />
            <source>Batch</source>
            <translation>Messreihe</translation>
        </message>
        <message>
            <location line="-55" />
            <source>User</source>
            <translation>Benutzer</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Created</source>
            <translation>Erstellt</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Changed</source>
            <translation>Geändert</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Gauge</source>
            <translation>Messgerät</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Sensor</source>
            <translation>Sonde</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Deleted</source>
            <translation>Gelöscht</translation>
        </message>
        <message>
            <location line="+0" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Blocks</source>
            <translation>Blöcke</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Std dev</source>
            <translation>Std.-Abw.</translation>
        </message>
        <message>
            <location line="+4" />
            <location filename="../../report/summary_report.cpp" line="+5" />
            <source>Verdict</source>
            <translation>Ergebnis</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Remark</source>
            <translation>Bemerkung</translation>
        </message>
        <message>
            <location line="+48" />
            <source>Number</source>
            <translation>Nummer</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Value (um)</source>
            <translation>Wert (um)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Status</source>
            <translation>Status</translation>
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
    <context>
        <name>TSummaryChartView</name>
        <message>
            <location filename="../summary/summary_chart_view.cpp" line="+35" />
            <source>%1
Mean %2 (block means %3 to %4)</source>
            <translation>%1
Mittelwert %2 (Blockmittelwerte %3 bis %4)</translation>
        </message>
    </context>
    <context>
        <name>TSummaryModel</name>
        <message>
            <location filename="../summary/summary_model.cpp" line="+81" />
            <source>File</source>
            <translation>Datei</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Batch</source>
            <translation>Messreihe</translation>
        </message>
        <message>
            <location line="+2" />
            <source>User</source>
            <translation>Benutzer</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Created</source>
            <translation>Erstellt</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Gauge</source>
            <translation>Messgerät</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Readings</source>
            <translation>Messwerte</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Deleted</source>
            <translation>Gelöscht</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Blocks</source>
            <translation>Blöcke</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Mean</source>
            <translation>Mittelwert</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Std dev</source>
            <translation>Std.-Abw.</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Minimum</source>
            <translation>Minimum</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Maximum</source>
            <translation>Maximum</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Limits</source>
            <translation>Grenzen</translation>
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
            <translation>Ergebnis</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Remark</source>
            <translation>Bemerkung</translation>
        </message>
        <message>
            <location line="+95" />
            <source>reading...</source>
            <translation>wird gelesen...</translation>
        </message>
    </context>
    <context>
        <name>TSummaryWindow</name>
        <message>
            <location filename="../summary/summary_window.cpp" line="+36" />
            <source>Summary - %1</source>
            <translation>Übersicht - %1</translation>
        </message>
        <message>
            <location line="+19" />
            <source>All batches</source>
            <translation>Alle Messreihen</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Failing</source>
            <translation>Nicht bestanden</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Not judged</source>
            <translation>Nicht bewertet</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Unreadable</source>
            <translation>Nicht lesbar</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Show:</source>
            <translation>Anzeigen:</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Export PDF...</source>
            <translation>PDF exportieren...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export workbook...</source>
            <translation>Arbeitsmappe exportieren...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export CSV...</source>
            <translation>CSV exportieren...</translation>
        </message>
        <message>
            <location line="+7" />
            <location line="+190" />
            <source>Print...</source>
            <translation>Drucken...</translation>
        </message>
        <message>
            <location line="-185" />
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <location line="+42" />
            <source>Reading %1 files...</source>
            <translation>%1 Dateien werden gelesen...</translation>
        </message>
        <message>
            <location line="+53" />
            <source>%1: %2 batches, %3 pass, %4 fail, %5 not judged, %6 unreadable; %7 readings (%8 deleted)</source>
            <translation>%1: %2 Messreihen, %3 bestanden, %4 nicht bestanden, %5 nicht bewertet, %6 nicht lesbar; %7 Messwerte (%8 gelöscht)</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Over all %1 block means: mean %2, std dev %3, median %4, minimum %5, maximum %6, Cp %7, Cpk %8</source>
            <translation>Über alle %1 Blockmittelwerte: Mittelwert %2, Std.-Abw. %3, Median %4, Minimum %5, Maximum %6, Cp %7, Cpk %8</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Cancelled: not every file was read.</source>
            <translation>Abgebrochen: nicht alle Dateien wurden gelesen.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>%1 cannot be shown:
%2</source>
            <translation>%1 kann nicht angezeigt werden:
%2</translation>
        </message>
        <message>
            <location line="+23" />
            <source>The summary is not complete yet.</source>
            <translation>Die Übersicht ist noch nicht vollständig.</translation>
        </message>
        <message>
            <location line="+15" />
            <source>PDF files (*.pdf)</source>
            <translation>PDF-Dateien (*.pdf)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Workbooks (*.xlsx)</source>
            <translation>Arbeitsmappen (*.xlsx)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>CSV files (*.csv)</source>
            <translation>CSV-Dateien (*.csv)</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Summary</source>
            <translation>Übersicht</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Export summary</source>
            <translation>Übersicht exportieren</translation>
        </message>
    </context>
</TS>
