<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>SelectLanguage</name>
    <message>
        <location filename="../setup/language.cpp" line="+112" />
        <source>To activate your language selection, close current application and restart it again.</source>
        <translation>Pour activer la langue choisie, fermez l'application puis redémarrez-la.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Do you want to quit application now ?</source>
        <translation>Voulez-vous quitter l'application maintenant ?</translation>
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
        <translation>Mesures actives</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Mean of the readings</source>
        <translation>Moyenne des mesures</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+4" />
        <source>Readings below %p of NDFT (%t)</source>
        <translation>Mesures inférieures à %p de la NDFT (%t)</translation>
    </message>
    <message>
        <location line="-3" />
        <source>Readings between %p and 100 % of NDFT</source>
        <translation>Mesures entre %p et 100 % de la NDFT</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings above the maximum (%t)</source>
        <translation>Mesures supérieures au maximum (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings at or above NDFT (%t)</source>
        <translation>Mesures égales ou supérieures à la NDFT (%t)</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Spot measurements (blocks)</source>
        <translation>Mesures ponctuelles (blocs)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spot means below %p of the minimum (%t)</source>
        <translation>Moyennes ponctuelles inférieures à %p du minimum (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spot means above %p of the maximum (%t)</source>
        <translation>Moyennes ponctuelles supérieures à %p du maximum (%t)</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>Area mean (mean of the spot means)</source>
        <translation>Moyenne de la zone (moyenne des moyennes ponctuelles)</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>CONFORME</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>NON CONFORME</translation>
    </message>
    <message>
        <source>NOT JUDGED</source>
        <translation>NON JUGÉ</translation>
    </message>
    <message>
        <source>NDFT %1</source>
        <translation>NDFT %1</translation>
    </message>
    <message>
        <source>maximum %1</source>
        <translation>maximum %1</translation>
    </message>
    <message>
        <source>level %1</source>
        <translation>niveau %1</translation>
    </message>
    <message>
        <source>minimum %1</source>
        <translation>minimum %1</translation>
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
        <translation>Critères de réception de cette série</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Use the criteria of the settings</source>
        <translation>Utiliser les critères des paramètres</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Standard:</source>
        <translation>Norme :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NDFT (ISO 19840, PSPC):</source>
        <translation>NDFT (ISO 19840, PSPC) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (ISO 19840):</source>
        <translation>Maximum (ISO 19840) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum (SSPC-PA 2):</source>
        <translation>Minimum (SSPC-PA 2) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (SSPC-PA 2):</source>
        <translation>Maximum (SSPC-PA 2) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Restriction level (SSPC-PA 2):</source>
        <translation>Niveau de restriction (SSPC-PA 2) :</translation>
    </message>
</context>
<context>
    <name>TDistributionChart</name>
    <message>
        <location filename="../../batch/ui/chart_pages.cpp" line="+433" />
        <source>within the limits</source>
        <translation>dans les limites</translation>
    </message>
    <message>
        <location line="+2" />
        <source>above the limit</source>
        <translation>au-dessus de la limite</translation>
    </message>
    <message>
        <location line="+2" />
        <source>below the limit</source>
        <translation>en dessous de la limite</translation>
    </message>
</context>
<context>
    <name>TFileBrowser</name>
    <message>
        <location filename="../browser/file_browser.cpp" line="+66" />
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location line="+1" />
        <source>One level up</source>
        <translation>Niveau supérieur</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+259" />
        <location line="+4" />
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="-262" />
        <source>Show directory tree</source>
        <translation>Afficher l'arborescence</translation>
    </message>
    <message>
        <location line="+105" />
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Symbols</source>
        <translation>Icônes</translation>
    </message>
    <message>
        <location line="+150" />
        <source>Move the folder "%1" and its contents to the trash?</source>
        <translation>Mettre le dossier « %1 » et son contenu à la corbeille ?</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Move "%1" to the trash?</source>
        <translation>Mettre « %1 » à la corbeille ?</translation>
    </message>
    <message>
        <location line="+5" />
        <source>"%1" could not be moved to the trash.</source>
        <translation>Impossible de mettre « %1 » à la corbeille.</translation>
    </message>
</context>
<context>
    <name>TFilePreview</name>
    <message>
        <location filename="../browser/file_preview.cpp" line="+231" />
        <source>LibreOffice is needed to show this document.</source>
        <translation>LibreOffice est nécessaire pour afficher ce document.</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Loading document...</source>
        <translation>Chargement du document...</translation>
    </message>
    <message>
        <location line="+14" />
        <source>[The rest of this file is not shown.]</source>
        <translation>[La suite de ce fichier n'est pas affichée.]</translation>
    </message>
</context>
<context>
    <name>TFormDataImport</name>
    <message>
        <location filename="../import/form_data_import.cpp" line="+27" />
        <source>Import of readings</source>
        <translation>Importation de mesures</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Double-click to collect several prints; then press OK</source>
        <translation>Double-cliquez pour recueillir plusieurs impressions, puis appuyez sur OK</translation>
    </message>
    <message>
        <location line="+4" />
        <source>To import readings please use the print function of gauge (Send data to PC)</source>
        <translation>Pour importer des mesures, utilisez la fonction d'impression de l'appareil (Envoyer les données au PC)</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Note:</source>
        <translation>Remarque :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Make sure the transmission protocol is disabled.</source>
        <translation>Assurez-vous que le protocole de transmission est désactivé.</translation>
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
        <translation>Attendre</translation>
    </message>
    <message>
        <location line="-72" />
        <source>Transmitting data...</source>
        <translation>Transmission des données...</translation>
    </message>
    <message>
        <location line="+54" />
        <source>Data being evaluated...</source>
        <translation>Évaluation des données...</translation>
    </message>
    <message>
        <location line="+23" />
        <source>Data set has been imported successfully.</source>
        <translation>Le jeu de données a été importé avec succès.</translation>
    </message>
</context>
<context>
    <name>TFormSetup</name>
    <message>
        <location filename="../setup/form_setup.cpp" line="+88" />
        <source>Setup</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location line="+20" />
        <location line="+13" />
        <source>General</source>
        <translation>Général</translation>
    </message>
    <message>
        <location line="-12" />
        <location line="+13" />
        <location line="+127" />
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <location line="-139" />
        <location line="+13" />
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <location line="-12" />
        <location line="+13" />
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+2" />
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+59" />
        <source>Fixed number of decimal points</source>
        <translation>Nombre fixe de décimales</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Automatic selection for high readings</source>
        <translation>Sélection automatique pour les valeurs élevées</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Base unit</source>
        <translation>Unité de base</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Decimal separator</source>
        <translation>Séparateur décimal</translation>
    </message>
    <message>
        <location line="+5" />
        <location line="+376" />
        <source>Default document for notes</source>
        <translation>Document par défaut pour les notes</translation>
    </message>
    <message>
        <location line="-368" />
        <source>Unit</source>
        <translation>Unité</translation>
    </message>
    <message>
        <location line="+11" />
        <source>automatic detection</source>
        <translation>détection automatique</translation>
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
        <translation>Recherche automatique des appareils au démarrage</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Overview</source>
        <translation>Vue d'ensemble</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Histogram</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Trenddiagram</source>
        <translation>Diagramme de tendance</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+40" />
        <source>Picture</source>
        <translation>Image</translation>
    </message>
    <message>
        <location line="-39" />
        <source>Show file after export</source>
        <translation>Afficher le fichier après l'exportation</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Elements to be exported</source>
        <translation>Éléments à exporter</translation>
    </message>
    <message>
        <location line="+1" />
        <source>(only with report)</source>
        <translation>(uniquement avec le rapport)</translation>
    </message>
    <message>
        <location line="+16" />
        <source>Favourite directory for data export. </source>
        <translation>Dossier favori pour l'exportation des données. </translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+309" />
        <source>Company logo (only for report)</source>
        <translation>Logo de l'entreprise (uniquement pour le rapport)</translation>
    </message>
    <message>
        <location line="-302" />
        <source>Quick info of batches</source>
        <translation>Info rapide des lots</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Show deleted readings</source>
        <translation>Afficher les mesures supprimées</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Word / Excel document</source>
        <translation>Document Word / Excel</translation>
    </message>
    <message>
        <location line="+1" />
        <source>PDF document</source>
        <translation>Document PDF</translation>
    </message>
    <message>
        <location line="+11" />
        <source>File preview</source>
        <translation>Aperçu des fichiers</translation>
    </message>
    <message>
        <location line="+16" />
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <location line="+45" />
        <source>Check RS232 Port</source>
        <translation>Vérification du port RS232</translation>
    </message>
    <message>
        <location line="+5" />
        <source>All</source>
        <translation>Tous</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Check USB Port</source>
        <translation>Vérification du port USB</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Check IrDA Port</source>
        <translation>Vérification du port IrDA</translation>
    </message>
    <message>
        <location line="+196" />
        <source>Favourite directory for data export.</source>
        <translation>Dossier favori pour l'exportation des données.</translation>
    </message>
    <message>
        <location line="-272" />
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <location line="+19" />
        <source>Standard:</source>
        <translation>Norme :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>NDFT (ISO 19840, PSPC):</source>
        <translation>NDFT (ISO 19840, PSPC) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (ISO 19840):</source>
        <translation>Maximum (ISO 19840) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum (SSPC-PA 2):</source>
        <translation>Minimum (SSPC-PA 2) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum (SSPC-PA 2):</source>
        <translation>Maximum (SSPC-PA 2) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Restriction level (SSPC-PA 2):</source>
        <translation>Niveau de restriction (SSPC-PA 2) :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Acceptance</source>
        <translation>Réception</translation>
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
        <translation>FRA</translation>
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
        <translation>Erreur d’écriture de la mémoire flash !!!</translation>
    </message>
    <message>
        <source>Parameter not found !!!</source>
        <translation>Paramètre introuvable !!!</translation>
    </message>
    <message>
        <source>Memory full !!!</source>
        <translation>Mémoire pleine !!!</translation>
    </message>
    <message>
        <source>Function execution error !!!</source>
        <translation>Erreur d’exécution de la fonction !!!</translation>
    </message>
</context>
<context>
    <name>TGaugePanel</name>
    <message>
        <location filename="../../gauge/ui/gauge_panel.cpp" line="+60" />
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <location line="+1" />
        <source>New batch</source>
        <translation>Nouveau lot</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>New directory</source>
        <translation>Nouveau répertoire</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Download</source>
        <translation>Télécharger</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+26" />
        <source>Quick info</source>
        <translation>Info rapide</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Created:</source>
        <translation>Créé le :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Modified:</source>
        <translation>Modifié le :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Readings:</source>
        <translation>Mesures :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor type:</source>
        <translation>Type de sonde :</translation>
    </message>
</context>
<context>
    <name>TGaugePanelControl</name>
    <message>
        <location filename="../../gauge/ui/gauge_panel_control.cpp" line="+34" />
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No gauge found !</source>
        <translation>Aucun appareil trouvé !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>OK !!!</source>
        <translation>OK !!!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Data reading error!</source>
        <translation>Erreur de lecture des données !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No data available for transmission !</source>
        <translation>Aucune donnée à transmettre !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Transmitting</source>
        <translation>Transmission de</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Incomplete</source>
        <translation>Incomplet</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete batch...</source>
        <translation>Suppression de la série...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete directory...</source>
        <translation>Suppression du répertoire...</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Check</source>
        <translation>Test</translation>
    </message>
    <message>
        <location line="+45" />
        <source>Are you sure ?</source>
        <translation>Êtes-vous sûr ?</translation>
    </message>
    <message>
        <location line="+239" />
        <source>No folder to download into</source>
        <translation>Aucun dossier pour le transfert</translation>
    </message>
    <message>
        <location line="+46" />
        <source>Delete the batch "%1" from the gauge.</source>
        <translation>Supprimer la série « %1 » de l'appareil.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the empty directory "%1" from the gauge.</source>
        <translation>Supprimer le répertoire vide « %1 » de l'appareil.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the directory "%1" from the gauge, with the batch it holds.</source>
        <translation>Supprimer le répertoire « %1 » de l'appareil, avec la série qu'il contient.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Delete the directory "%1" from the gauge, with the %2 batches it holds.</source>
        <translation>Supprimer le répertoire « %1 » de l'appareil, avec les %2 séries qu'il contient.</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Delete the ticked elements from the gauge: %1 batches in %2 directories and beside them.</source>
        <translation>Supprimer de l'appareil les éléments cochés : %1 séries dans %2 répertoires et à côté.</translation>
    </message>
<message>
        <source>Not deleted: </source>
        <translation>Non supprimé : </translation>
    </message>
    <message>
        <source>This name already exists in the current directory level.</source>
        <translation>Ce nom existe déjà dans ce niveau de répertoire.</translation>
    </message>
        <message>
        <source>%1  (Error %2)</source>
        <translation>%1  (Erreur %2)</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <location filename="../setup/help_window.cpp" line="+18" />
        <source>Kelvo 7 Help</source>
        <translation>Aide de Kelvo 7</translation>
    </message>
    <message>
        <location line="+15" />
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Forward</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
</context>
<context>
    <name>TMainScreen</name>
    <message>
        <location filename="../main_screen.cpp" line="+447" />
        <source>The changes of %1 were saved as %2.</source>
        <translation>Les modifications de %1 ont été enregistrées sous %2.</translation>
    </message>
    <message>
        <location line="-276" />
        <location line="+378" />
        <source>Open file</source>
        <translation>Ouvrir un fichier</translation>
    </message>
    <message>
        <location line="-375" />
        <location line="+330" />
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <location line="-328" />
        <source>Print import</source>
        <translation>Importer un protocole imprimé</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Text document</source>
        <translation>Document texte</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Excel document</source>
        <translation>Document Excel</translation>
    </message>
    <message>
        <location line="+3" />
        <source>PDF document</source>
        <translation>Document PDF</translation>
    </message>
    <message>
        <location filename="../export/report_actions.cpp" line="+37" />
        <source>File already exists! Continue ?</source>
        <translation>Le fichier existe déjà ! Continuer ?</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Exporting data</source>
        <translation>Exportation des données</translation>
    </message>
    <message>
        <location line="+14" />
        <location line="+26" />
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <location line="-7" />
        <location filename="../main_screen.cpp" line="+6" />
        <source>Print...</source>
        <translation>Imprimer...</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Please wait...</source>
        <translation>Veuillez patienter...</translation>
    </message>
    <message>
        <location line="+25" />
        <source>Print page %1</source>
        <translation>Impression de la page %1</translation>
    </message>
    <message>
        <location filename="../main_screen.cpp" line="-2" />
        <source>CSV list of readings</source>
        <translation>Liste CSV des mesures</translation>
    </message>
    <message>
        <location line="+5" />
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <location line="+2" />
        <source>About this program</source>
        <translation>À propos de ce programme</translation>
    </message>
    <message>
        <location line="+3" />
        <source>German</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <location line="+1" />
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Spanish</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <location line="+1" />
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Tool bar</source>
        <translation>Barre d'outils</translation>
    </message>
    <message>
        <location line="+54" />
        <source>Overview</source>
        <translation>Vue d'ensemble</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Readings</source>
        <translation>Mesures</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Histogram</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Trend diagram</source>
        <translation>Diagramme de tendance</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Pictures</source>
        <translation>Images</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+1" />
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+13" />
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location filename="../export/report_actions.cpp" line="+10" />
        <location filename="../main_screen.cpp" line="+5" />
        <source>Export as</source>
        <translation>Exporter sous</translation>
    </message>
    <message>
        <location filename="../main_screen.cpp" line="+11" />
        <source>&amp;Edit</source>
        <translation>&amp;Édition</translation>
    </message>
    <message>
        <location line="+4" />
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <location line="+3" />
        <source>&amp;Help</source>
        <translation>A&amp;ide</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <location line="+350" />
        <source>Are you sure you want to modify this batch information ?</source>
        <translation>Voulez-vous vraiment modifier les informations de ce lot ?</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continue ?</source>
        <translation>Continuer ?</translation>
    </message>
    <message>
        <location filename="../start_up.cpp" line="+184" />
        <source>Initialize Screens</source>
        <translation>Initialisation des fenêtres</translation>
    </message>
    <message>
        <location line="+16" />
        <source>(demo gauge)</source>
        <translation>(appareil de démonstration)</translation>
    </message>
    <message>
        <location filename="../import/print_import_action.cpp" line="+41" />
        <location line="+52" />
        <source>Import from text file...</source>
        <translation>Importer depuis un fichier texte...</translation>
    </message>
    <message>
        <location line="-50" />
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Fichiers texte (*.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Cannot read the file %1.</source>
        <translation>Impossible de lire le fichier %1.</translation>
    </message>
<message>
            <source>Acceptance</source>
            <translation>Réception</translation>
        </message>
    <message>
        <source>The gauge is still at work (a download or a new batch).</source>
        <translation>L'appareil de mesure travaille encore (un transfert ou une nouvelle série).</translation>
    </message>
    <message>
        <source>Stop the gauge work and close the program?</source>
        <translation>Interrompre le travail avec l'appareil et quitter le programme ?</translation>
    </message>
</context>
<context>
    <name>TNewBatchScreen</name>
    <message>
        <location filename="../../gauge/ui/new_batch_screen.cpp" line="+57" />
        <source>Factory</source>
        <translation>Usine</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Swedish</source>
        <translation>Suédois</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Australian</source>
        <translation>Australien</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Rough</source>
        <translation>Rugueux</translation>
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
        <translation>Zéro</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 1 Point</source>
        <translation>Zéro + 1 point</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 2 Points</source>
        <translation>Zéro + 2 points</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 3 Points</source>
        <translation>Zéro + 3 points</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Zero + 4 Points</source>
        <translation>Zéro + 4 points</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This batch name already exists in the current directory level.</source>
        <translation>Ce nom de série existe déjà dans ce niveau de répertoire.</translation>
    </message>
    <message>
        <location line="+21" />
        <source>New batch</source>
        <translation>Nouvelle série</translation>
    </message>
    <message>
        <location line="+18" />
        <source>The values entered for the new batch will be lost.</source>
        <translation>Les valeurs saisies pour la nouvelle série seront perdues.</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cancel the new batch?</source>
        <translation>Annuler la nouvelle série ?</translation>
    </message>
    <message>
        <location line="+35" />
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <location line="+1" />
        <source>This wizard prepares a new batch on the gauge.</source>
        <translation>Cet assistant prépare une nouvelle série sur l'appareil.</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+21" />
        <source>Batch name:</source>
        <translation>Nom de la série :</translation>
    </message>
    <message>
        <location line="-20" />
        <source>Gauge:</source>
        <translation>Appareil :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Gauge serial number:</source>
        <translation>N° de série de l'appareil :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor:</source>
        <translation>Sonde :</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Sensor serial number:</source>
        <translation>N° de série de la sonde :</translation>
    </message>
    <message>
        <location line="+11" />
        <source>User name</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Name of the batch and of the person who measures it.</source>
        <translation>Nom de la série et de la personne qui mesure.</translation>
    </message>
    <message>
        <location line="+9" />
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Calibration and parameters</source>
        <translation>Calibrage et paramètres</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Calibration</source>
        <translation>Calibrage</translation>
    </message>
    <message>
        <location line="+3" />
        <location line="+272" />
        <source>Sensor mode</source>
        <translation>Mode de sonde</translation>
    </message>
    <message>
        <location line="-265" />
        <source>Calibration mode:</source>
        <translation>Mode de calibrage :</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Point %1:</source>
        <translation>Point %1 :</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Clears the calibration points</source>
        <translation>Efface les points de calibrage</translation>
    </message>
    <message>
        <location line="+2" />
        <source>You cannot modify an existing calibration!</source>
        <translation>Un calibrage existant ne peut pas être modifié !</translation>
    </message>
    <message>
        <location line="+7" />
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <location line="+14" />
        <source>Upper limit:</source>
        <translation>Limite supérieure :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Lower limit:</source>
        <translation>Limite inférieure :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Offset:</source>
        <translation>Offset :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Roughness:</source>
        <translation>Rugosité :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size:</source>
        <translation>Taille de bloc :</translation>
    </message>
    <message>
        <location line="+3" />
        <source>Calibration from a batch file</source>
        <translation>Calibrage d'un fichier de série</translation>
    </message>
    <message>
        <location line="+7" />
        <location line="+39" />
        <source>Choose a folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <location line="+20" />
        <source>Measuring parameter</source>
        <translation>Paramètres de mesure</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Measuring mode</source>
        <translation>Mode de mesure</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Single reading</source>
        <translation>Mesure unique</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continuous mode</source>
        <translation>Mesure continue</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Data logging</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Statistics mode</source>
        <translation>Mode statistique</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Current reading</source>
        <translation>Mesure actuelle</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Automatic</source>
        <translation>Automatique</translation>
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
        <translation>Cadence de mesure</translation>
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
        <translation>Graphique</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Data transfer</source>
        <translation>Transfert des données</translation>
    </message>
    <message>
        <location line="+22" />
        <source>Data transmission error!</source>
        <translation>Erreur de transmission des données !</translation>
    </message>
    <message>
        <location line="+2" />
        <source>The batch could not be written to the gauge.

Press "Back" to repeat the transmission, or "Cancel" to leave.</source>
        <translation>La série n'a pas pu être écrite dans l'appareil.

Appuyez sur "Précédent" pour répéter la transmission, ou sur "Annuler".</translation>
    </message>
    <message>
        <location line="+13" />
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Batch was created successfully.</source>
        <translation>La série a été créée avec succès.</translation>
    </message>
    <message>
        <location line="+70" />
        <source>Target ball</source>
        <translation>Bille cible</translation>
    </message>
<message>
        <source>This value cannot be read: %1</source>
        <translation>Cette valeur ne peut pas être lue : %1</translation>
    </message>
    </context>
<context>
    <name>TOverviewPage</name>
    <message>
        <location filename="../overview_page.cpp" line="+41" />
        <source>Batch</source>
        <translation>Lot</translation>
    </message>
    <message>
        <location line="+12" />
        <source>Batch name:</source>
        <translation>Nom du lot :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Creation date:</source>
        <translation>Date de création :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Modification date:</source>
        <translation>Date de modification :</translation>
    </message>
    <message>
        <location line="+2" />
        <source>System data</source>
        <translation>Données système</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Gauge type:</source>
        <translation>Type de jauge :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Gauge serial number:</source>
        <translation>Numéro de série de la jauge :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Sensor type:</source>
        <translation>Type de sonde :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Sensor serial number:</source>
        <translation>Numéro de série de la sonde :</translation>
    </message>
    <message>
        <location line="+6" />
        <source>Calibration</source>
        <translation>Étalonnage</translation>
    </message>
    <message>
        <location line="+9" />
        <source>Calibration mode:</source>
        <translation>Mode d'étalonnage :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Calibration points:</source>
        <translation>Points d'étalonnage :</translation>
    </message>
</context>
<context>
    <name>TPicturesPage</name>
    <message>
        <location filename="../pictures_page.cpp" line="+67" />
        <location line="+129" />
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <location line="-128" />
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <location line="+17" />
        <location line="+124" />
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <location line="-76" />
        <source>Cannot read the file %1.</source>
        <translation>Impossible de lire le fichier %1.</translation>
    </message>
    <message>
        <location line="+80" />
        <source>Cannot write the file %1.</source>
        <translation>Impossible d'écrire le fichier %1.</translation>
    </message>
</context>
<context>
    <name>TPrintImport</name>
    <message>
        <location filename="../import/print_import_run.cpp" line="+29" />
        <source>Error in the order !!!</source>
        <translation>Erreur dans l'ordre !!!</translation>
    </message>
    <message>
        <location line="+1" />
        <source>First found reading-number isn`t 1  (</source>
        <translation>Le premier numéro de mesure trouvé n'est pas 1  (</translation>
    </message>
    <message>
        <location line="+1" />
        <source>No readings found !</source>
        <translation>Aucune mesure trouvée !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size determination error!</source>
        <translation>Erreur lors de la détermination de la taille de bloc !</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File cannot be saved to the selected directory:</source>
        <translation>Le fichier ne peut pas être enregistré dans le répertoire choisi :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>File will be saved to:</source>
        <translation>Le fichier sera enregistré dans :</translation>
    </message>
</context>
<context>
    <name>TReadingListModel</name>
    <message>
        <location filename="../../batch/ui/reading_list_model.cpp" line="+140" />
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Reading</source>
        <translation>Mesure</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Measuring system</source>
        <translation>Système de mesure</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Limits</source>
        <translation>Limites</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="-53" />
        <source>Breaks the acceptance criteria: %1</source>
        <translation>Enfreint les critères de réception : %1</translation>
    </message>
</context>
<context>
    <name>TReadingsPage</name>
    <message>
        <location filename="../../batch/ui/readings_page.cpp" line="+155" />
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Activate</source>
        <translation>Activer</translation>
    </message>
</context>
<context>
    <name>TRecovery</name>
    <message>
        <location filename="../recovery.cpp" line="+36" />
        <source>The folder %1 cannot be created.</source>
        <translation>Le dossier %1 ne peut pas être créé.</translation>
    </message>
    <message>
        <location line="+12" />
        <source>The batch cannot be written to %1 either.</source>
        <translation>La série ne peut pas non plus être écrite dans %1.</translation>
    </message>
    <message>
        <location line="+28" />
        <source>The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.</source>
        <translation>Le fichier de série %1 n'a pas pu être écrit à la fermeture de Kelvo 7. Son dernier état a été enregistré sous %2.</translation>
    </message>
</context>
<context>
    <name>TReport</name>
    <message>
        <location filename="../../report/report_builder.cpp" line="+89" />
        <source>%1 (continued)</source>
        <translation>%1 (suite)</translation>
    </message>
</context>
<context>
    <name>TRichNotesPage</name>
    <message>
        <location filename="../notes_pages.cpp" line="+96" />
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <location line="+1" />
        <location line="+231" />
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location line="-229" />
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+21" />
        <source>B</source>
        <translation>G</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <location line="+5" />
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <location line="+5" />
        <source>U</source>
        <translation>S</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Centre</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <location line="+10" />
        <source>Bullets</source>
        <translation>Puces</translation>
    </message>
    <message>
        <location line="+145" />
        <source>This action will delete all current modifications!</source>
        <translation>Cette action supprimera toutes les modifications en cours !</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Continue ?</source>
        <translation>Continuer ?</translation>
    </message>
    <message>
        <location line="+16" />
        <location line="+1" />
        <source>Text document</source>
        <translation>Document texte</translation>
    </message>
    <message>
        <location line="+18" />
        <source>Cannot read the file %1.</source>
        <translation>Impossible de lire le fichier %1.</translation>
    </message>
    <message>
        <location line="+13" />
        <location line="+9" />
        <location line="+18" />
        <source>File type not supported!</source>
        <translation>Type de fichier non pris en charge !</translation>
    </message>
</context>
<context>
    <name>TStatisticsPage</name>
    <message>
        <location filename="../../batch/ui/statistics_page.cpp" line="+93" />
        <source>Distribution</source>
        <translation>Répartition</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Above the upper limit:</source>
        <translation>Au-dessus de la limite supérieure :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Within the limits:</source>
        <translation>Dans les limites :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Below the lower limit:</source>
        <translation>En dessous de la limite inférieure :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Total:</source>
        <translation>Total :</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Limits</source>
        <translation>Limites</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Upper limit:</source>
        <translation>Limite supérieure :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Lower limit:</source>
        <translation>Limite inférieure :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Limit range:</source>
        <translation>Plage de tolérance :</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Extreme values</source>
        <translation>Valeurs extrêmes</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Maximum:</source>
        <translation>Maximum :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Minimum:</source>
        <translation>Minimum :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Range:</source>
        <translation>Étendue :</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Statistics</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Mean value:</source>
        <translation>Moyenne :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Standard deviation:</source>
        <translation>Écart type :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Coefficient of variation:</source>
        <translation>Coefficient de variation :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Median:</source>
        <translation>Médiane :</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Process capability</source>
        <translation>Capabilité du processus</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cp:</source>
        <translation>Cp :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Cpk:</source>
        <translation>Cpk :</translation>
    </message>
    <message>
        <location line="+2" />
        <source>Batch parameters</source>
        <translation>Paramètres du lot</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Block size:</source>
        <translation>Taille de bloc :</translation>
    </message>
    <message>
        <location line="+4" />
        <source>Offset:</source>
        <translation>Décalage :</translation>
    </message>
    <message>
        <location line="+1" />
        <source>Roughness:</source>
        <translation>Rugosité :</translation>
    </message>
    <message>
        <location line="+14" />
        <source>Acceptance</source>
        <translation>Réception</translation>
    </message>
    <message>
        <location line="+6" />
        <location line="+13" />
        <source>Criteria of this batch...</source>
        <translation>Critères de cette série...</translation>
    </message>
    <message>
        <location line="+140" />
        <source>PASS</source>
        <translation>CONFORME</translation>
    </message>
    <message>
        <location line="+2" />
        <source>FAIL</source>
        <translation>NON CONFORME</translation>
    </message>
    <message>
        <location line="+5" />
        <source>No acceptance criteria: choose a standard in the settings (Acceptance).</source>
        <translation>Aucun critère de réception : choisissez une norme dans les paramètres (Réception).</translation>
    </message>
    <message>
        <location line="+1" />
        <source>%1: not judged (%2)</source>
        <translation>%1 : non jugé (%2)</translation>
    </message>
    <message>
        <location line="+11" />
        <source>Criterion</source>
        <translation>Critère</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <location line="+0" />
        <source>Required</source>
        <translation>Exigé</translation>
    </message>
</context>
<context>
    <name>TWaitScrDialog</name>
    <message>
        <location filename="../wait_screen_dialog.cpp" line="+12" />
        <source>Infrared</source>
        <translation>Infrarouge</translation>
    </message>
    <message>
        <location line="+8" />
        <source>Wait for reconnect...</source>
        <translation>Attente de la reconnexion...</translation>
    </message>
</context>
<context>
        <name>TJobSummary</name>
        <message>
            <location filename="../../report/summary_export.cpp" line="+149" />
            <source>Batches</source>
            <translation>Séries</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Pass</source>
            <translation>Conformes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Fail</source>
            <translation>Non conformes</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Not judged</source>
            <translation>Non évaluées</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Unreadable</source>
            <translation>Illisibles</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+32" />
            <location filename="../../report/summary_report.cpp" line="+37" />
            <source>Readings</source>
            <translation>Mesures</translation>
        </message>
        <message>
            <location line="-31" />
            <source>Deleted readings</source>
            <translation>Mesures supprimées</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Block means</source>
            <translation>Moyennes de bloc</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+21" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Mean</source>
            <translation>Moyenne</translation>
        </message>
        <message>
            <location line="-20" />
            <source>Standard deviation</source>
            <translation>Écart type</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Median</source>
            <translation>Médiane</translation>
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
            <translation>Limite inférieure</translation>
        </message>
        <message>
            <location line="-17" />
            <location line="+17" />
            <source>Upper limit</source>
            <translation>Limite supérieure</translation>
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
            <translation>Fichier</translation>
        </message>
        <message>
            <location line="-56" />
            <location line="+56" />
            <location filename="../../report/summary_report.cpp" line="-8" />
            <source>Batch</source>
            <translation>Série</translation>
        </message>
        <message>
            <location line="-55" />
            <source>User</source>
            <translation>Utilisateur</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Created</source>
            <translation>Créée</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Changed</source>
            <translation>Modifiée</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Gauge</source>
            <translation>Appareil</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Sensor</source>
            <translation>Sonde</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Deleted</source>
            <translation>Supprimées</translation>
        </message>
        <message>
            <location line="+0" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Blocks</source>
            <translation>Blocs</translation>
        </message>
        <message>
            <location line="+1" />
            <location filename="../../report/summary_report.cpp" line="+2" />
            <source>Std dev</source>
            <translation>Écart type</translation>
        </message>
        <message>
            <location line="+4" />
            <location filename="../../report/summary_report.cpp" line="+5" />
            <source>Verdict</source>
            <translation>Verdict</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Remark</source>
            <translation>Remarque</translation>
        </message>
        <message>
            <location line="+48" />
            <source>Number</source>
            <translation>Numéro</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Value (um)</source>
            <translation>Valeur (um)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Status</source>
            <translation>État</translation>
        </message>
    </context>
    <context>
    <name>TLinkError</name>
    <message>
        <source>Unknown device address !!!</source>
        <translation>Adresse d'appareil inconnue !!!</translation>
    </message>
    <message>
        <source>Unknown sender address !!!</source>
        <translation>Adresse d'émetteur inconnue !!!</translation>
    </message>
    <message>
        <source>Data faulty !!!</source>
        <translation>Données erronées !!!</translation>
    </message>
    <message>
        <source>Checksum faulty !!!</source>
        <translation>Somme de contrôle erronée !!!</translation>
    </message>
    <message>
        <source>Function is not activated !!!</source>
        <translation>La fonction n'est pas activée !!!</translation>
    </message>
    <message>
        <source>Channel is busy !!!</source>
        <translation>Le canal est occupé !!!</translation>
    </message>
    <message>
        <source>Device not present !!!</source>
        <translation>Appareil absent !!!</translation>
    </message>
    <message>
        <source>Device not connected !!!</source>
        <translation>Appareil non connecté !!!</translation>
    </message>
    <message>
        <source>Unknown command !!!</source>
        <translation>Commande inconnue !!!</translation>
    </message>
    <message>
        <source>Wrong number of parameters !!!</source>
        <translation>Nombre de paramètres incorrect !!!</translation>
    </message>
    <message>
        <source>Parameters missing !!!</source>
        <translation>Paramètres manquants !!!</translation>
    </message>
    <message>
        <source>Too many parameters !!!</source>
        <translation>Trop de paramètres !!!</translation>
    </message>
    <message>
        <source>Range error !!!</source>
        <translation>Erreur de plage !!!</translation>
    </message>
    <message>
        <source>Syntax error !!!</source>
        <translation>Erreur de syntaxe !!!</translation>
    </message>
    <message>
        <source>Command not implemented !!!</source>
        <translation>Commande non implémentée !!!</translation>
    </message>
    <message>
        <source>Setting not allowed !!!</source>
        <translation>Réglage non autorisé !!!</translation>
    </message>
    <message>
        <source>No RS232 interface in the system !!!</source>
        <translation>Aucune interface RS232 dans le système !!!</translation>
    </message>
    <message>
        <source>No FTDI USB interface in the system !!!</source>
        <translation>Aucune interface USB FTDI dans le système !!!</translation>
    </message>
    <message>
        <source>The FTDI USB driver is not available: the kernel driver ftdi_sio must be loaded and the udev rule 99-kelvo7-ftdi.rules installed !!!</source>
        <translation>Le pilote USB FTDI n'est pas disponible : le pilote du noyau ftdi_sio doit être chargé et la règle udev 99-kelvo7-ftdi.rules installée !!!</translation>
    </message>
    <message>
        <source>No infrared adapter in the system !!!</source>
        <translation>Aucun adaptateur infrarouge dans le système !!!</translation>
    </message>
    <message>
        <source>There are no devices in the device list !!!</source>
        <translation>La liste des appareils est vide !!!</translation>
    </message>
    <message>
        <source>The given device was not found in the device list !!!</source>
        <translation>L'appareil indiqué n'a pas été trouvé dans la liste des appareils !!!</translation>
    </message>
    <message>
        <source>Index exceeds the size of the device list !!!</source>
        <translation>L'index dépasse la taille de la liste des appareils !!!</translation>
    </message>
    <message>
        <source>No device name present !!!</source>
        <translation>Aucun nom d'appareil !!!</translation>
    </message>
    <message>
        <source>No port selected !!!</source>
        <translation>Aucun port sélectionné !!!</translation>
    </message>
    <message>
        <source>Error in MsgToGen !!!</source>
        <translation>Erreur dans MsgToGen !!!</translation>
    </message>
    <message>
        <source>Error in GenToMsg !!!</source>
        <translation>Erreur dans GenToMsg !!!</translation>
    </message>
    <message>
        <source>Error in line command !!!</source>
        <translation>Erreur dans la commande en ligne !!!</translation>
    </message>
    <message>
        <source>The interface could not be opened !!!</source>
        <translation>L'interface n'a pas pu être ouverte !!!</translation>
    </message>
    <message>
        <source>Wrong telegram checksum !!!</source>
        <translation>Somme de contrôle du télégramme incorrecte !!!</translation>
    </message>
    <message>
        <source>Reception time-out !!!</source>
        <translation>Délai de réception dépassé !!!</translation>
    </message>
    <message>
        <source>Send time-out !!!</source>
        <translation>Délai d'envoi dépassé !!!</translation>
    </message>
    <message>
        <source>The addressed device has problems !!!</source>
        <translation>L'appareil adressé a des problèmes !!!</translation>
    </message>
    <message>
        <source>Wrong address !!!</source>
        <translation>Adresse incorrecte !!!</translation>
    </message>
    <message>
        <source>CYC time-out !!!</source>
        <translation>Délai CYC dépassé !!!</translation>
    </message>
    <message>
        <source>Wrong USB IO direction register !!!</source>
        <translation>Registre de direction E/S USB incorrect !!!</translation>
    </message>
    <message>
        <source>Receive buffer overflow !!!</source>
        <translation>Dépassement du tampon de réception !!!</translation>
    </message>
    <message>
        <source>Unknown internal error in TNVKComm !!!</source>
        <translation>Erreur interne inconnue dans TNVKComm !!!</translation>
    </message>
</context>
    <context>
        <name>TSummaryChartView</name>
        <message>
            <location filename="../summary/summary_chart_view.cpp" line="+35" />
            <source>%1
Mean %2 (block means %3 to %4)</source>
            <translation>%1
Moyenne %2 (moyennes de bloc de %3 à %4)</translation>
        </message>
    </context>
    <context>
        <name>TSummaryModel</name>
        <message>
            <location filename="../summary/summary_model.cpp" line="+81" />
            <source>File</source>
            <translation>Fichier</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Batch</source>
            <translation>Série</translation>
        </message>
        <message>
            <location line="+2" />
            <source>User</source>
            <translation>Utilisateur</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Created</source>
            <translation>Créée</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Gauge</source>
            <translation>Appareil</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Readings</source>
            <translation>Mesures</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Deleted</source>
            <translation>Supprimées</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Blocks</source>
            <translation>Blocs</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Mean</source>
            <translation>Moyenne</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Std dev</source>
            <translation>Écart type</translation>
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
            <translation>Limites</translation>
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
            <translation>Verdict</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Remark</source>
            <translation>Remarque</translation>
        </message>
        <message>
            <location line="+95" />
            <source>reading...</source>
            <translation>lecture...</translation>
        </message>
    </context>
    <context>
        <name>TSummaryWindow</name>
        <message>
            <location filename="../summary/summary_window.cpp" line="+36" />
            <source>Summary - %1</source>
            <translation>Synthèse - %1</translation>
        </message>
        <message>
            <location line="+19" />
            <source>All batches</source>
            <translation>Toutes les séries</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Failing</source>
            <translation>Non conformes</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Not judged</source>
            <translation>Non évaluées</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Unreadable</source>
            <translation>Illisibles</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Show:</source>
            <translation>Afficher :</translation>
        </message>
        <message>
            <location line="+6" />
            <source>Export PDF...</source>
            <translation>Exporter en PDF...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export workbook...</source>
            <translation>Exporter le classeur...</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Export CSV...</source>
            <translation>Exporter en CSV...</translation>
        </message>
        <message>
            <location line="+7" />
            <location line="+190" />
            <source>Print...</source>
            <translation>Imprimer...</translation>
        </message>
        <message>
            <location line="-185" />
            <source>Close</source>
            <translation>Fermer</translation>
        </message>
        <message>
            <location line="+42" />
            <source>Reading %1 files...</source>
            <translation>Lecture de %1 fichiers...</translation>
        </message>
        <message>
            <location line="+53" />
            <source>%1: %2 batches, %3 pass, %4 fail, %5 not judged, %6 unreadable; %7 readings (%8 deleted)</source>
            <translation>%1 : %2 séries, %3 conformes, %4 non conformes, %5 non évaluées, %6 illisibles ; %7 mesures (%8 supprimées)</translation>
        </message>
        <message>
            <location line="+10" />
            <source>Over all %1 block means: mean %2, std dev %3, median %4, minimum %5, maximum %6, Cp %7, Cpk %8</source>
            <translation>Sur les %1 moyennes de bloc : moyenne %2, écart type %3, médiane %4, minimum %5, maximum %6, Cp %7, Cpk %8</translation>
        </message>
        <message>
            <location line="+8" />
            <source>Cancelled: not every file was read.</source>
            <translation>Annulé : tous les fichiers n'ont pas été lus.</translation>
        </message>
        <message>
            <location line="+12" />
            <source>%1 cannot be shown:
%2</source>
            <translation>%1 ne peut pas être affiché :
%2</translation>
        </message>
        <message>
            <location line="+23" />
            <source>The summary is not complete yet.</source>
            <translation>La synthèse n'est pas encore complète.</translation>
        </message>
        <message>
            <location line="+15" />
            <source>PDF files (*.pdf)</source>
            <translation>Fichiers PDF (*.pdf)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Workbooks (*.xlsx)</source>
            <translation>Classeurs (*.xlsx)</translation>
        </message>
        <message>
            <location line="+1" />
            <source>CSV files (*.csv)</source>
            <translation>Fichiers CSV (*.csv)</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Summary</source>
            <translation>Synthèse</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Export summary</source>
            <translation>Exporter la synthèse</translation>
        </message>
    </context>
</TS>
