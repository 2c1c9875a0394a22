<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
    <context>
        <name>SelectLanguage</name>
        <message>
            <location filename="../setup/language.cpp" line="+83" />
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
        <name>TDistributionChart</name>
        <message>
            <location filename="../../batch/ui/chart_pages.cpp" line="+440" />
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
            <location filename="../browser/file_browser.cpp" line="+65" />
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
            <location line="+237" />
            <location line="+4" />
            <source>Delete</source>
            <translation>Supprimer</translation>
        </message>
        <message>
            <location line="-240" />
            <source>Show directory tree</source>
            <translation>Afficher l'arborescence</translation>
        </message>
        <message>
            <location line="+87" />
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
            <location line="+145" />
            <source>Move the folder "%1" and its contents to the trash?</source>
            <translation>Mettre le dossier « %1 » et son contenu à la corbeille ?</translation>
        </message>
        <message>
            <location line="+1" />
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
            <location filename="../browser/file_preview.cpp" line="+221" />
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
        <name>TFormSetup</name>
        <message>
            <location filename="../setup/form_setup.cpp" line="+68" />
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
            <location line="+123" />
            <source>Interface</source>
            <translation>Interface</translation>
        </message>
        <message>
            <location line="-135" />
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
            <location line="+56" />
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
            <location line="+268" />
            <source>Default document for notes</source>
            <translation>Document par défaut pour les notes</translation>
        </message>
        <message>
            <location line="-260" />
            <source>Unit</source>
            <translation>Unité</translation>
        </message>
        <message>
            <location line="+10" />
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
            <location line="+12" />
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
            <location line="+37" />
            <source>Picture</source>
            <translation>Image</translation>
        </message>
        <message>
            <location line="-36" />
            <source>Show file after export</source>
            <translation>Afficher le fichier après l'exportation</translation>
        </message>
        <message>
            <location line="+8" />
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
            <location line="+201" />
            <source>Company logo (only for report)</source>
            <translation>Logo de l'entreprise (uniquement pour le rapport)</translation>
        </message>
        <message>
            <location line="-195" />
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
            <location line="+10" />
            <source>File preview</source>
            <translation>Aperçu des fichiers</translation>
        </message>
        <message>
            <location line="+13" />
            <source>Check RS232 Port</source>
            <translation>Vérification du port RS232</translation>
        </message>
        <message>
            <location line="+5" />
            <source>All</source>
            <translation>Tous</translation>
        </message>
        <message>
            <location line="+7" />
            <source>Check USB Port</source>
            <translation>Vérification du port USB</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Check IrDA Port</source>
            <translation>Vérification du port IrDA</translation>
        </message>
        <message>
            <location line="+142" />
            <source>Favourite directory for data export.</source>
            <translation>Dossier favori pour l'exportation des données.</translation>
        </message>
        <message>
            <source>None</source>
            <translation>Aucune</translation>
        </message>
        <message>
            <source>Standard:</source>
            <translation>Norme :</translation>
        </message>
        <message>
            <source>NDFT (ISO 19840, PSPC):</source>
            <translation>NDFT (ISO 19840, PSPC) :</translation>
        </message>
        <message>
            <source>Maximum (ISO 19840):</source>
            <translation>Maximum (ISO 19840) :</translation>
        </message>
        <message>
            <source>Minimum (SSPC-PA 2):</source>
            <translation>Minimum (SSPC-PA 2) :</translation>
        </message>
        <message>
            <source>Maximum (SSPC-PA 2):</source>
            <translation>Maximum (SSPC-PA 2) :</translation>
        </message>
        <message>
            <source>Restriction level (SSPC-PA 2):</source>
            <translation>Niveau de restriction (SSPC-PA 2) :</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Réception</translation>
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
            <translation>FRA</translation>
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
            <location line="+20" />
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
        <name>THelpWindow</name>
        <message>
            <location filename="../setup/help_window.cpp" line="+17" />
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
            <source>The changes of %1 were saved as %2.</source>
            <translation>Les modifications de %1 ont été enregistrées sous %2.</translation>
        </message>
        <message>
            <location filename="../main_screen.cpp" line="+124" />
            <location line="+332" />
            <source>Open file</source>
            <translation>Ouvrir un fichier</translation>
        </message>
        <message>
            <location line="-329" />
            <location line="+285" />
            <source>Save as...</source>
            <translation>Enregistrer sous...</translation>
        </message>
        <message>
            <location line="-283" />
            <source>Print import</source>
            <translation>Importer un protocole imprimé</translation>
        </message>
        <message>
            <location line="+3" />
            <source>Text document</source>
            <translation>Document texte</translation>
        </message>
        <message>
            <location line="+2" />
            <source>Excel document</source>
            <translation>Document Excel</translation>
        </message>
        <message>
            <location line="+2" />
            <source>PDF document</source>
            <translation>Document PDF</translation>
        </message>
        <message>
            <location line="+4" />
            <source>Print...</source>
            <translation>Imprimer...</translation>
        </message>
        <message>
            <location line="+3" />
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
            <location line="+0" />
            <source>English</source>
            <translation>Anglais</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Spanish</source>
            <translation>Espagnol</translation>
        </message>
        <message>
            <location line="+0" />
            <source>French</source>
            <translation>Français</translation>
        </message>
        <message>
            <location line="+11" />
            <source>Cancel</source>
            <translation>Annuler</translation>
        </message>
        <message>
            <location line="+9" />
            <source>Tool bar</source>
            <translation>Barre d'outils</translation>
        </message>
        <message>
            <location line="+44" />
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
            <location line="+12" />
            <source>&amp;File</source>
            <translation>&amp;Fichier</translation>
        </message>
        <message>
            <location line="+5" />
            <source>Export as</source>
            <translation>Exporter sous</translation>
        </message>
        <message>
            <location line="+10" />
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
            <location line="+293" />
            <source>Are you sure you want to modify this batch information ?</source>
            <translation>Voulez-vous vraiment modifier les informations de ce lot ?</translation>
        </message>
        <message>
            <location line="+0" />
            <source>Continue ?</source>
            <translation>Continuer ?</translation>
        </message>
        <message>
            <location filename="../start_up.cpp" line="+163" />
            <source>Initialize Screens</source>
            <translation>Initialisation des fenêtres</translation>
        </message>
        <message>
            <source>Acceptance</source>
            <translation>Réception</translation>
        </message>
    </context>
    <context>
        <name>TOverviewPage</name>
        <message>
            <location filename="../overview_page.cpp" line="+49" />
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
            <location filename="../pictures_page.cpp" line="+65" />
            <location line="+127" />
            <source>Add</source>
            <translation>Ajouter</translation>
        </message>
        <message>
            <location line="-126" />
            <source>Remove</source>
            <translation>Retirer</translation>
        </message>
        <message>
            <location line="+17" />
            <location line="+122" />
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
        <name>TReadingListModel</name>
        <message>
            <location filename="../../batch/ui/reading_list_model.cpp" line="+314" />
            <source>Number</source>
            <translation>Numéro</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Reading</source>
            <translation>Mesure</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Measuring system</source>
            <translation>Système de mesure</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Limits</source>
            <translation>Limites</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Notes</source>
            <translation>Notes</translation>
        </message>
        <message>
            <source>Breaks the acceptance criteria: %1</source>
            <translation>Enfreint les critères de réception : %1</translation>
        </message>
    </context>
    <context>
        <name>TReadingsPage</name>
        <message>
            <location filename="../../batch/ui/readings_page.cpp" line="+135" />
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
        <name>TRichNotesPage</name>
        <message>
            <location filename="../notes_pages.cpp" line="+95" />
            <source>New</source>
            <translation>Nouveau</translation>
        </message>
        <message>
            <location line="+1" />
            <location line="+224" />
            <source>Open</source>
            <translation>Ouvrir</translation>
        </message>
        <message>
            <location line="-222" />
            <source>Cut</source>
            <translation>Couper</translation>
        </message>
        <message>
            <location line="+1" />
            <source>Copy</source>
            <translation>Copier</translation>
        </message>
        <message>
            <location line="+1" />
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
            <location line="+8" />
            <source>Bullets</source>
            <translation>Puces</translation>
        </message>
        <message>
            <location line="+141" />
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
            <location filename="../../batch/ui/statistics_page.cpp" line="+74" />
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
            <source>Acceptance</source>
            <translation>Réception</translation>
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
            <source>No acceptance criteria: choose a standard in the settings (Acceptance).</source>
            <translation>Aucun critère de réception : choisissez une norme dans les paramètres (Réception).</translation>
        </message>
        <message>
            <source>%1: not judged (%2)</source>
            <translation>%1 : non jugé (%2)</translation>
        </message>
    </context>
    <context>
        <name>TRecovery</name>
        <message>
            <source>The folder %1 cannot be created.</source>
            <translation>Le dossier %1 ne peut pas être créé.</translation>
        </message>
        <message>
            <source>The batch cannot be written to %1 either.</source>
            <translation>La série ne peut pas non plus être écrite dans %1.</translation>
        </message>
        <message>
            <source>The batch file %1 could not be written when Kelvo 7 was ended. Its last state was saved as %2.</source>
            <translation>Le fichier de série %1 n'a pas pu être écrit à la fermeture de Kelvo 7. Son dernier état a été enregistré sous %2.</translation>
        </message>
    </context>
<context>
    <name>TGaugePanelControl</name>
    <message>
        <source>Not deleted: </source>
        <translation>Non supprimé : </translation>
    </message>
    <message>
        <source>This name already exists in the current directory level.</source>
        <translation>Ce nom existe déjà dans ce niveau de répertoire.</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>No gauge found !</source>
        <translation>Aucun appareil trouvé !</translation>
    </message>
    <message>
        <source>OK !!!</source>
        <translation>OK !!!</translation>
    </message>
    <message>
        <source>Data reading error!</source>
        <translation>Erreur de lecture des données !</translation>
    </message>
    <message>
        <source>No data available for transmission !</source>
        <translation>Aucune donnée à transmettre !</translation>
    </message>
    <message>
        <source>Transmitting</source>
        <translation>Transmission de</translation>
    </message>
    <message>
        <source>Incomplete</source>
        <translation>Incomplet</translation>
    </message>
    <message>
        <source>Delete batch...</source>
        <translation>Suppression de la série...</translation>
    </message>
    <message>
        <source>Delete directory...</source>
        <translation>Suppression du répertoire...</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <translation>Êtes-vous sûr ?</translation>
    </message>
    <message>
        <source>No folder to download into</source>
        <translation>Aucun dossier pour le transfert</translation>
    </message>
</context>
<context>
    <name>TNewBatchScreen</name>
    <message>
        <source>This value cannot be read: %1</source>
        <translation>Cette valeur ne peut pas être lue : %1</translation>
    </message>
    <message>
        <source>Factory</source>
        <translation>Usine</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manuel</translation>
    </message>
    <message>
        <source>Swedish</source>
        <translation>Suédois</translation>
    </message>
    <message>
        <source>Australian</source>
        <translation>Australien</translation>
    </message>
    <message>
        <source>Rough</source>
        <translation>Rugueux</translation>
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
        <translation>Zéro</translation>
    </message>
    <message>
        <source>Zero + 1 Point</source>
        <translation>Zéro + 1 point</translation>
    </message>
    <message>
        <source>Zero + 2 Points</source>
        <translation>Zéro + 2 points</translation>
    </message>
    <message>
        <source>Zero + 3 Points</source>
        <translation>Zéro + 3 points</translation>
    </message>
    <message>
        <source>Zero + 4 Points</source>
        <translation>Zéro + 4 points</translation>
    </message>
    <message>
        <source>This batch name already exists in the current directory level.</source>
        <translation>Ce nom de série existe déjà dans ce niveau de répertoire.</translation>
    </message>
    <message>
        <source>New batch</source>
        <translation>Nouvelle série</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>This wizard prepares a new batch on the gauge.</source>
        <translation>Cet assistant prépare une nouvelle série sur l'appareil.</translation>
    </message>
    <message>
        <source>Batch name:</source>
        <translation>Nom de la série :</translation>
    </message>
    <message>
        <source>Gauge:</source>
        <translation>Appareil :</translation>
    </message>
    <message>
        <source>Gauge serial number:</source>
        <translation>N° de série de l'appareil :</translation>
    </message>
    <message>
        <source>Sensor:</source>
        <translation>Sonde :</translation>
    </message>
    <message>
        <source>Sensor serial number:</source>
        <translation>N° de série de la sonde :</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>Nom d'utilisateur</translation>
    </message>
    <message>
        <source>Name of the batch and of the person who measures it.</source>
        <translation>Nom de la série et de la personne qui mesure.</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur :</translation>
    </message>
    <message>
        <source>Calibration and parameters</source>
        <translation>Calibrage et paramètres</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>Calibrage</translation>
    </message>
    <message>
        <source>Sensor mode</source>
        <translation>Mode de sonde</translation>
    </message>
    <message>
        <source>Calibration mode:</source>
        <translation>Mode de calibrage :</translation>
    </message>
    <message>
        <source>Point %1:</source>
        <translation>Point %1 :</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Clears the calibration points</source>
        <translation>Efface les points de calibrage</translation>
    </message>
    <message>
        <source>You cannot modify an existing calibration!</source>
        <translation>Un calibrage existant ne peut pas être modifié !</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation>Limite supérieure :</translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation>Limite inférieure :</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>Offset :</translation>
    </message>
    <message>
        <source>Roughness:</source>
        <translation>Rugosité :</translation>
    </message>
    <message>
        <source>Block size:</source>
        <translation>Taille de bloc :</translation>
    </message>
    <message>
        <source>Calibration from a batch file</source>
        <translation>Calibrage d'un fichier de série</translation>
    </message>
    <message>
        <source>Choose a folder</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Measuring parameter</source>
        <translation>Paramètres de mesure</translation>
    </message>
    <message>
        <source>Measuring mode</source>
        <translation>Mode de mesure</translation>
    </message>
    <message>
        <source>Single reading</source>
        <translation>Mesure unique</translation>
    </message>
    <message>
        <source>Continuous mode</source>
        <translation>Mesure continue</translation>
    </message>
    <message>
        <source>Data logging</source>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>Statistics mode</source>
        <translation>Mode statistique</translation>
    </message>
    <message>
        <source>Current reading</source>
        <translation>Mesure actuelle</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatique</translation>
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
        <translation>Cadence de mesure</translation>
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
        <translation>Graphique</translation>
    </message>
    <message>
        <source>Data transfer</source>
        <translation>Transfert des données</translation>
    </message>
    <message>
        <source>Data transmission error!</source>
        <translation>Erreur de transmission des données !</translation>
    </message>
    <message>
        <source>The batch could not be written to the gauge.

Press &quot;Back&quot; to repeat the transmission, or &quot;Cancel&quot; to leave.</source>
        <translation>La série n'a pas pu être écrite dans l'appareil.

Appuyez sur &quot;Précédent&quot; pour répéter la transmission, ou sur &quot;Annuler&quot;.</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Terminer</translation>
    </message>
    <message>
        <source>Batch was created successfully.</source>
        <translation>La série a été créée avec succès.</translation>
    </message>
    <message>
        <source>Target ball</source>
        <translation>Bille cible</translation>
    </message>
</context>
<context>
    <name>TMainScreen</name>
    <message>
        <source>(demo gauge)</source>
        <translation>(appareil de démonstration)</translation>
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
</TS>
