<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>About box: the caption before the version number</extracomment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Capture webcam video to AVI and WMV files</source>
        <translation>Enregistrez la vidéo de votre webcam en AVI et WMV</translation>
    </message>
    <message>
        <source>Copyright © 2014 Vantorel. All rights reserved.</source>
        <translation>Copyright © 2014 Vantorel. Tous droits réservés.</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateForm</name>
    <message>
        <source>Checking for New Updates</source>
        <translation>Recherche de mises à jour</translation>
    </message>
    <message>
        <source>Check error, Please check your network connection.</source>
        <translation>La vérification a échoué. Veuillez vérifier votre connexion réseau.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateResultForm</name>
    <message>
        <source>Check for Update</source>
        <translation>Rechercher une mise à jour</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Version actuelle&#xa0;:</translation>
    </message>
    <message>
        <source>Lastest Version:</source>
        <translation>Dernière version&#xa0;:</translation>
    </message>
    <message>
        <source>View Version History</source>
        <translation>Voir l&apos;historique des versions</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A new version is available.
Please go to the following link and download the latest version!</source>
        <translation>Une nouvelle version est disponible.
Veuillez suivre le lien ci-dessous pour télécharger la dernière version&#xa0;!</translation>
    </message>
    <message>
        <source>View the New Version</source>
        <translation>Voir la nouvelle version</translation>
    </message>
    <message>
        <source>You are running the latest version.</source>
        <translation>Vous utilisez la dernière version.</translation>
    </message>
</context>
<context>
    <name>TCloseAskForm</name>
    <message>
        <source>Close</source>
        <extracomment>Window title: what closing the main window does</extracomment>
        <translation>Fermeture</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Notice</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Click here to show
%1 window</source>
        <extracomment>Tooltip of the tray icon; %1 is the program&apos;s name</extracomment>
        <translation>Cliquez ici pour afficher
la fenêtre de %1</translation>
    </message>
    <message>
        <source>The webcam is recording video now.

Do you want to Stop it?</source>
        <translation>La webcam enregistre une vidéo.

Voulez-vous arrêter l&apos;enregistrement&#xa0;?</translation>
    </message>
    <message>
        <source>Schedule is running.

Do you want to stop it and Exit now?</source>
        <translation>La planification est active.

Voulez-vous l&apos;arrêter et quitter maintenant&#xa0;?</translation>
    </message>
    <message>
        <source>Device is lost.

Please Check your Webcam.</source>
        <translation>Le périphérique a été perdu.

Veuillez vérifier votre webcam.</translation>
    </message>
    <message>
        <source>The sound source was lost (%1). The recording goes on without sound.</source>
        <translation>La source sonore a été perdue (%1). L&apos;enregistrement continue sans le son.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Enregistrement en cours</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Connexion en cours</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connectée</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Non connectée</translation>
    </message>
</context>
<context>
    <name>TKeyOptionForm</name>
    <message>
        <source>Keyboard Option</source>
        <extracomment>Window title: the hotkeys dialog</extracomment>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button: clear this hotkey</extracomment>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: set this hotkey back to its default key</extracomment>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Record Key</source>
        <extracomment>Hotkey that starts a recording</extracomment>
        <translation>Touche d&apos;enregistrement</translation>
    </message>
    <message>
        <source>Pause/Resume Key</source>
        <translation>Touche pause/reprise</translation>
    </message>
    <message>
        <source>Stop Key</source>
        <translation>Touche d&apos;arrêt</translation>
    </message>
    <message>
        <source>Snapshot Key</source>
        <extracomment>Hotkey that takes a snapshot</extracomment>
        <translation>Touche d&apos;instantané</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Record Key = Pause/Resume Key!

Please use different key</source>
        <translation>Touche d&apos;enregistrement = touche pause/reprise&#xa0;!

Veuillez choisir des touches différentes.</translation>
    </message>
    <message>
        <source>Record Key = Stop Key!

Please use different key</source>
        <translation>Touche d&apos;enregistrement = touche d&apos;arrêt&#xa0;!

Veuillez choisir des touches différentes.</translation>
    </message>
    <message>
        <source>Pause/Resume Key = Stop Key!

Please use different key</source>
        <translation>Touche pause/reprise = touche d&apos;arrêt&#xa0;!

Veuillez choisir des touches différentes.</translation>
    </message>
</context>
<context>
    <name>TMainWindowLayout</name>
    <message>
        <source>Schedule</source>
        <extracomment>Schedule Panel: shows when the scheduled recording starts and stops</extracomment>
        <translation>Planification</translation>
    </message>
    <message>
        <source>Now</source>
        <extracomment>Schedule panel: the current time follows</extracomment>
        <translation>Maintenant</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Schedule panel: the time the scheduled recording starts follows</extracomment>
        <translation>Début</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Schedule panel: the time the scheduled recording stops follows</extracomment>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Check box: whether the recording has sound</extracomment>
        <translation>Avec son</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Dossier de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Choisir le dossier de sortie</translation>
    </message>
    <message>
        <source>Open the output folder</source>
        <translation>Ouvrir le dossier de sortie</translation>
    </message>
    <message>
        <source>Webcam recorder</source>
        <extracomment>The picture shown while no camera is connected: what the program is</extracomment>
        <translation>Enregistreur de webcam</translation>
    </message>
    <message>
        <source>Press Connect to start the webcam</source>
        <extracomment>The picture shown while no camera is connected; &quot;Connect&quot; is the command of that name. Keep it short: about 35 characters fit in its frame</extracomment>
        <translation>«&#xa0;Connecter&#xa0;» démarre la webcam</translation>
    </message>
    <message>
        <source>Product menu</source>
        <translation>Menu du produit</translation>
    </message>
    <message>
        <source>Show the schedule panel</source>
        <translation>Afficher le panneau de programmation</translation>
    </message>
    <message>
        <source>Close the schedule panel</source>
        <translation>Fermer le panneau de programmation</translation>
    </message>
    <message>
        <source>Show the audio panel</source>
        <translation>Afficher le panneau audio</translation>
    </message>
    <message>
        <source>Close the audio panel</source>
        <translation>Fermer le panneau audio</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Niveau sonore</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Dossier de sortie</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Submit Question or Bug...</source>
        <translation>&amp;Envoyer une question ou un bogue...</translation>
    </message>
    <message>
        <source>Product &amp;Page</source>
        <translation>&amp;Page du produit</translation>
    </message>
    <message>
        <source>&amp;Check Update...</source>
        <translation>&amp;Rechercher une mise à jour...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;À propos...</translation>
    </message>
    <message>
        <source>Show &amp;Window</source>
        <translation>A&amp;fficher la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ouvrir le dossier</translation>
    </message>
</context>
<context>
    <name>TMarkForm</name>
    <message>
        <source>Water Mark</source>
        <extracomment>Window title: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>Add Water Mark to video</source>
        <translation>Ajouter un filigrane à la vidéo</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: set the watermark back to its defaults</extracomment>
        <translation>Réinitialiser</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Position</source>
        <extracomment>Group box: where the watermark is placed</extracomment>
        <translation>Position</translation>
    </message>
    <message>
        <source>X Step:</source>
        <extracomment>Horizontal distance between tiled watermarks</extracomment>
        <translation>Pas X&#xa0;:</translation>
    </message>
    <message>
        <source>Y Step:</source>
        <extracomment>Vertical distance between tiled watermarks</extracomment>
        <translation>Pas Y&#xa0;:</translation>
    </message>
    <message>
        <source>Single</source>
        <extracomment>Watermark placed once</extracomment>
        <translation>Unique</translation>
    </message>
    <message>
        <source>Tile</source>
        <extracomment>Watermark repeated over the picture</extracomment>
        <translation>Mosaïque</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Check box: the watermark&apos;s text part</extracomment>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Font</source>
        <extracomment>Tooltip</extracomment>
        <translation>Police</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Choisir la police</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Taille de la police</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Choisir la taille de la police</translation>
    </message>
    <message>
        <source>Select char color</source>
        <extracomment>Tooltip: the text&apos;s colour</extracomment>
        <translation>Choisir la couleur du texte</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Centre</source>
        <extracomment>Align centre</extracomment>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacité&#xa0;:</translation>
    </message>
    <message>
        <source>Appears:</source>
        <extracomment>Where the text appears next to the watermark&apos;s picture</extracomment>
        <translation>Côté&#xa0;:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Image</source>
        <extracomment>Check box: the watermark&apos;s picture part</extracomment>
        <translation>Image</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Button: choose a picture file</extracomment>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille&#xa0;:</translation>
    </message>
    <message>
        <source>Frame</source>
        <extracomment>Check box: a frame around the watermark</extracomment>
        <translation>Cadre</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Couleur de la bordure</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Couleur du fond</translation>
    </message>
    <message>
        <source>Border Size:</source>
        <translation>Épaisseur&#xa0;:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fond&#xa0;:</translation>
    </message>
    <message>
        <source>一般图像文件 (%1)</source>
        <extracomment>Open dialog filter: all picture files (%1 is the list of patterns)</extracomment>
        <translation>Tous les fichiers image (%1)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <extracomment>Open dialog filter: all files</extracomment>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a picture that can be read.</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas une image lisible.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>En haut au centre</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>Au milieu à gauche</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>Au milieu à droite</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>En bas au centre</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Nom de la police</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de la police</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Texte du filigrane</translation>
    </message>
    <message>
        <source>Text opacity</source>
        <translation>Opacité du texte</translation>
    </message>
    <message>
        <source>Appears</source>
        <translation>Apparaît</translation>
    </message>
    <message>
        <source>Image file</source>
        <translation>Fichier d&apos;image</translation>
    </message>
    <message>
        <source>Open an image</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Taille de l&apos;image</translation>
    </message>
    <message>
        <source>Image opacity</source>
        <translation>Opacité de l&apos;image</translation>
    </message>
    <message>
        <source>Border size</source>
        <translation>Épaisseur de la bordure</translation>
    </message>
    <message>
        <source>Frame opacity</source>
        <translation>Opacité du cadre</translation>
    </message>
    <message>
        <source>X step</source>
        <translation>Pas en X</translation>
    </message>
    <message>
        <source>Y step</source>
        <translation>Pas en Y</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
</context>
<context>
    <name>TOpenFileForm</name>
    <message>
        <source>Save Completed</source>
        <extracomment>Notice shown when a recording or snapshot was saved</extracomment>
        <translation>Fichier enregistré</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the save notice that closes it (it shows a cross)</extracomment>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TScheduleForm</name>
    <message>
        <source>Schedule</source>
        <extracomment>Window title: when recordings start and stop</extracomment>
        <translation>Planification</translation>
    </message>
    <message>
        <source>Set Recording Start</source>
        <translation>Définir le début de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Set Recording Stop</source>
        <translation>Définir la fin de l&apos;enregistrement</translation>
    </message>
    <message>
        <source>Set Stop Time</source>
        <extracomment>Button: set the stop time from the start time and the chosen duration</extracomment>
        <translation>Calculer la fin</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Date de début</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Heure de début</translation>
    </message>
    <message>
        <source>Stop date</source>
        <translation>Date de fin</translation>
    </message>
    <message>
        <source>Stop time</source>
        <translation>Heure de fin</translation>
    </message>
    <message>
        <source>Recording length</source>
        <extracomment>For a screen reader: what the list beside &quot;Set Stop Time&quot; chooses</extracomment>
        <translation>Durée de l&apos;enregistrement</translation>
    </message>
</context>
<context>
    <name>TSettingForm</name>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>General</source>
        <extracomment>Settings tab</extracomment>
        <translation>Général</translation>
    </message>
    <message>
        <source>Video</source>
        <extracomment>Settings tab</extracomment>
        <translation>Vidéo</translation>
    </message>
    <message>
        <source>Audio</source>
        <extracomment>Settings tab</extracomment>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Adjust...</source>
        <extracomment>Button: the camera&apos;s picture settings</extracomment>
        <translation>Réglages...</translation>
    </message>
    <message>
        <source>Device...</source>
        <extracomment>Button: the camera&apos;s own settings dialog</extracomment>
        <translation>Périphérique...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: reset the settings to their defaults</extracomment>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Auto Start when the desktop session starts</source>
        <translation>Démarrer automatiquement à l&apos;ouverture de la session</translation>
    </message>
    <message>
        <source>Auto connect when program running</source>
        <translation>Se connecter automatiquement au lancement du programme</translation>
    </message>
    <message>
        <source>Play Sound after capture</source>
        <translation>Émettre un son après un instantané</translation>
    </message>
    <message>
        <source>Check new update at startup</source>
        <translation>Rechercher les mises à jour au démarrage</translation>
    </message>
    <message>
        <source>Show message when the save completed</source>
        <translation>Afficher un message une fois le fichier enregistré</translation>
    </message>
    <message>
        <source>Minimize to the tray on close</source>
        <translation>Réduire dans la zone de notification à la fermeture</translation>
    </message>
    <message>
        <source>On window close</source>
        <translation>À la fermeture de la fenêtre</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Réduire dans la zone de notification</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source> Video and Audio Compression </source>
        <extracomment>Group box title; the blanks around it are part of the look</extracomment>
        <translation> Compression vidéo et audio </translation>
    </message>
    <message>
        <source>Recommend (Microsoft MPEG-4 Codec V2)</source>
        <translation>Recommandé (Microsoft MPEG-4 Codec V2)</translation>
    </message>
    <message>
        <source>Recommend (LAME Audio Encoder)</source>
        <translation>Recommandé (LAME Audio Encoder)</translation>
    </message>
    <message>
        <source>Recording Audio</source>
        <extracomment>Check box: whether recordings have sound</extracomment>
        <translation>Enregistrer le son</translation>
    </message>
    <message>
        <source>Recommend (44100 Hz, 16-bit Stereo)</source>
        <translation>Recommandé (44100 Hz, 16 bits, stéréo)</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Couper le son</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Fréquence d&apos;images</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Niveau sonore</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Pages des réglages</translation>
    </message>
    <message>
        <source>H.264 quality settings</source>
        <translation>Réglages de la qualité H.264</translation>
    </message>
    <message>
        <source>&amp;Webcam Device</source>
        <extracomment>Group box title; &amp; marks the key that moves the focus to its list</extracomment>
        <translation>&amp;Webcam</translation>
    </message>
    <message>
        <source>&amp;Output Format:</source>
        <translation>&amp;Format de sortie&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Frame Rate:</source>
        <translation>&amp;Images/s&#xa0;:</translation>
    </message>
    <message>
        <source>Video &amp;Size:</source>
        <translation>&amp;Taille vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Video Compressor:</source>
        <translation>Codec &amp;vidéo&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Audio Compressor:</source>
        <translation>Codec &amp;audio&#xa0;:</translation>
    </message>
    <message>
        <source>Audio &amp;Device:</source>
        <translation>&amp;Périphérique audio&#xa0;:</translation>
    </message>
    <message>
        <source>Audio &amp;Input:</source>
        <translation>&amp;Entrée audio&#xa0;:</translation>
    </message>
    <message>
        <source>Audio &amp;Format:</source>
        <translation>&amp;Format audio&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Balance:</source>
        <translation>&amp;Balance&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volume&#xa0;:</translation>
    </message>
</context>
<context>
    <name>TVideoGrabber</name>
    <message>
        <source>No video device is selected.</source>
        <translation>Aucun périphérique vidéo n&apos;est sélectionné.</translation>
    </message>
    <message>
        <source>Video Device</source>
        <translation>Périphérique vidéo</translation>
    </message>
    <message>
        <source>The test camera has no adjustable settings.</source>
        <translation>La caméra de test n&apos;a aucun réglage.</translation>
    </message>
    <message>
        <source>%1 reports no adjustable settings.</source>
        <translation>%1 n&apos;indique aucun réglage.</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Format du flux</translation>
    </message>
    <message>
        <source>Output size</source>
        <translation>Taille de sortie</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Fréquence d&apos;images</translation>
    </message>
    <message>
        <source>This encoder has no settings.</source>
        <translation>Cet encodeur n&apos;a aucun réglage.</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Débit</translation>
    </message>
    <message>
        <source>Quality (1 = best, 31 = smallest)</source>
        <translation>Qualité (1 = meilleure, 31 = plus petite)</translation>
    </message>
    <message>
        <source>No file name, or a recording is running.</source>
        <translation>Pas de nom de fichier, ou un enregistrement est en cours.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Le dossier %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The recording was stopped before the camera ran.</source>
        <translation>L&apos;enregistrement a été arrêté avant que la caméra ne démarre.</translation>
    </message>
    <message>
        <source>H.264 (x264)</source>
        <translation>H.264 (x264)</translation>
    </message>
    <message>
        <source>Quality (0 = lossless, 51 = smallest; %1 recommended)</source>
        <translation>Qualité (0 = sans perte, 51 = la plus petite ; %1 recommandé)</translation>
    </message>
</context>
<context>
    <name>app::TCommands</name>
    <message>
        <source>Mark</source>
        <extracomment>Command: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Filigrane</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <extracomment>Command: open the camera</extracomment>
        <translation>&amp;Connecter</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <extracomment>Command (verb): start recording a video</extracomment>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <extracomment>Command (verb): pause the running recording</extracomment>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <extracomment>Command (verb): stop the running recording</extracomment>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>S&amp;napshot</source>
        <extracomment>Command: take a still picture from the camera</extracomment>
        <translation>&amp;Instantané</translation>
    </message>
    <message>
        <source>&amp;General Settings...</source>
        <translation>&amp;Paramètres généraux...</translation>
    </message>
    <message>
        <source>&amp;Adjust Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture settings (brightness, contrast...)</extracomment>
        <translation>&amp;Réglages de l&apos;image...</translation>
    </message>
    <message>
        <source>S&amp;ize Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture size and frame rate</extracomment>
        <translation>&amp;Taille et fréquence d&apos;images...</translation>
    </message>
    <message>
        <source>&amp;Keybord Settings...</source>
        <extracomment>Menu item: the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>R&amp;accourcis clavier...</translation>
    </message>
    <message>
        <source>Sc&amp;hedule Settings...</source>
        <extracomment>Menu item: the dialog that sets when a recording starts and stops</extracomment>
        <translation>P&amp;lanification...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Command: end the program</extracomment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Unlink</source>
        <extracomment>Command: close the camera</extracomment>
        <translation>&amp;Déconnecter</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <extracomment>Command (verb): go on with the paused recording</extracomment>
        <translation>&amp;Reprendre</translation>
    </message>
</context>
<context>
    <name>audio</name>
    <message>
        <source>Cannot start the sound server connection.</source>
        <translation>Impossible d&apos;établir la connexion au serveur de son.</translation>
    </message>
    <message>
        <source>No sound server answers (%1).</source>
        <translation>Aucun serveur de son ne répond (%1).</translation>
    </message>
    <message>
        <source>Cannot record in the format %1.</source>
        <translation>Impossible d&apos;enregistrer au format %1.</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2).</source>
        <translation>Impossible d&apos;enregistrer depuis «&#xa0;%1&#xa0;» (%2).</translation>
    </message>
    <message>
        <source>The connection to the sound server was lost.</source>
        <translation>La connexion au serveur de son a été perdue.</translation>
    </message>
    <message>
        <source>The audio device was removed.</source>
        <translation>Le périphérique audio a été retiré.</translation>
    </message>
    <message>
        <source>The audio format %1 is not supported.</source>
        <translation>Le format audio %1 n&apos;est pas pris en charge.</translation>
    </message>
    <message>
        <source>Nothing receives the recorded sound.</source>
        <translation>Rien ne reçoit le son enregistré.</translation>
    </message>
    <message>
        <source>Mono</source>
        <extracomment>Sound format: one channel</extracomment>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <extracomment>Sound format: two channels</extracomment>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>%1 Channels</source>
        <translation>%1 canaux</translation>
    </message>
    <message>
        <source>%1 Hz, 16 bit, %2</source>
        <extracomment>Sound format, e.g. 44100 Hz, 16 bit, Stereo</extracomment>
        <translation>%1 Hz, 16 bits, %2</translation>
    </message>
</context>
<context>
    <name>capture</name>
    <message>
        <source>Not found webcam</source>
        <translation>Aucune webcam trouvée</translation>
    </message>
    <message>
        <source>Can&apos;t connect WebCam</source>
        <translation>Impossible de se connecter à la webcam</translation>
    </message>
</context>
<context>
    <name>capture::RecordingSession</name>
    <message>
        <source>Record</source>
        <extracomment>File list, State column: this file is being recorded now</extracomment>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>File list, State column: this recording is finished and saved</extracomment>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Less than %1 MB are free on the disk of the output folder %2.

Free some space or choose another output folder to record.</source>
        <translation>Il reste moins de %1 Mo libres sur le disque du dossier de sortie %2.

Libérez de l&apos;espace ou choisissez un autre dossier de sortie pour enregistrer.</translation>
    </message>
    <message>
        <source>Can&apos;t Recording Video File</source>
        <translation>Impossible d&apos;enregistrer le fichier vidéo</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>File list, Size column of the file being recorded</extracomment>
        <translation>Enregistrement</translation>
    </message>
    <message>
        <source>%1 Video</source>
        <extracomment>File list, Type column: %1 is the picture size (&quot;640 x 480&quot;)</extracomment>
        <translation>Vidéo %1</translation>
    </message>
    <message>
        <source>%1 - Stop</source>
        <extracomment>Window title after a recording stopped; %1 is the program&apos;s name</extracomment>
        <translation>%1 - Arrêté</translation>
    </message>
    <message>
        <source>The recording was stopped: %1

What was recorded until then is saved in %2.</source>
        <translation>L&apos;enregistrement a été arrêté&#xa0;: %1

Ce qui a été enregistré jusque-là se trouve dans %2.</translation>
    </message>
    <message>
        <source>The recording was stopped because less than %1 MB are free on the disk of the output folder.

The file %2 is saved.</source>
        <translation>L&apos;enregistrement a été arrêté car il reste moins de %1 Mo libres sur le disque du dossier de sortie.

Le fichier %2 est enregistré.</translation>
    </message>
    <message>
        <source>%1 Recording</source>
        <extracomment>Window title while recording; %1 is the time recorded so far</extracomment>
        <translation>%1 Enregistrement</translation>
    </message>
    <message>
        <source>%1 Paused</source>
        <extracomment>Window title while the recording is paused; %1 is the time recorded so far</extracomment>
        <translation>%1 En pause</translation>
    </message>
    <message>
        <source>Start Time: %1</source>
        <extracomment>Status bar: the time the recording started</extracomment>
        <translation>Début&#xa0;: %1</translation>
    </message>
    <message>
        <source>Elapsed Time: %1</source>
        <extracomment>Status bar: how long the recording has run</extracomment>
        <translation>Durée&#xa0;: %1</translation>
    </message>
    <message>
        <source>Can&apos;t capture image.</source>
        <translation>Impossible de capturer l&apos;image.</translation>
    </message>
    <message>
        <source>Failed</source>
        <extracomment>File list, State column: the snapshot could not be saved</extracomment>
        <translation>Échec</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>No audio device is selected.</source>
        <translation>Aucun périphérique audio n&apos;est sélectionné.</translation>
    </message>
    <message>
        <source>No decoder for the camera&apos;s format.</source>
        <translation>Aucun décodeur pour le format de la caméra.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>A recording is already running.</source>
        <translation>Un enregistrement est déjà en cours.</translation>
    </message>
    <message>
        <source>The camera is not connected.</source>
        <translation>La caméra n&apos;est pas connectée.</translation>
    </message>
    <message>
        <source>%1 holds no MJPEG video.</source>
        <translation>%1 ne contient pas de vidéo MJPEG.</translation>
    </message>
    <message>
        <source>The MJPEG stream holds no picture.</source>
        <translation>Le flux MJPEG ne contient aucune image.</translation>
    </message>
    <message>
        <source>The video device was lost; the recording was stopped.</source>
        <translation>Le périphérique vidéo a été perdu&#xa0;; l&apos;enregistrement a été arrêté.</translation>
    </message>
    <message>
        <source>The video file could not be created.</source>
        <translation>Le fichier vidéo n&apos;a pas pu être créé.</translation>
    </message>
    <message>
        <source>Writing the video file failed; the recording was stopped.</source>
        <translation>L&apos;écriture du fichier vidéo a échoué&#xa0;; l&apos;enregistrement a été arrêté.</translation>
    </message>
    <message>
        <source>The disk is full; the recording was stopped.</source>
        <translation>Le disque est plein&#xa0;; l&apos;enregistrement a été arrêté.</translation>
    </message>
    <message>
        <source>The recording was stopped before its file was open.</source>
        <translation>L&apos;enregistrement a été arrêté avant l&apos;ouverture de son fichier.</translation>
    </message>
    <message>
        <source>The %1 encoder %2 is not available.</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;, %2 the encoder&apos;s name</extracomment>
        <translation>L&apos;encodeur %1 %2 n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>The %1 encoder could not be opened: %2</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;</extracomment>
        <translation>L&apos;encodeur %1 n&apos;a pas pu être ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <source>No picture size or frame rate to record.</source>
        <translation>Il manque la taille d&apos;image ou la fréquence d&apos;images pour enregistrer.</translation>
    </message>
    <message>
        <source>video</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>vidéo</translation>
    </message>
    <message>
        <source>The picture format conversion could not be set up.</source>
        <translation>La conversion du format d&apos;image n&apos;a pas pu être mise en place.</translation>
    </message>
    <message>
        <source>audio</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>audio</translation>
    </message>
    <message>
        <source>The audio conversion could not be set up: %1</source>
        <translation>La conversion du son n&apos;a pas pu être mise en place&#xa0;: %1</translation>
    </message>
    <message>
        <source>The file header could not be written: %1</source>
        <translation>L&apos;en-tête du fichier n&apos;a pas pu être écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>encoding</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>encodage</translation>
    </message>
    <message>
        <source>writing</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>écriture</translation>
    </message>
    <message>
        <source>preparing a picture</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>préparation d&apos;une image</translation>
    </message>
    <message>
        <source>converting the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>conversion du son</translation>
    </message>
    <message>
        <source>buffering the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>mise en mémoire tampon du son</translation>
    </message>
    <message>
        <source>preparing the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>préparation du son</translation>
    </message>
    <message>
        <source>reading the sound buffer</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>lecture du tampon sonore</translation>
    </message>
    <message>
        <source>finishing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>finalisation du fichier</translation>
    </message>
    <message>
        <source>closing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>fermeture du fichier</translation>
    </message>
    <message>
        <source>These recordings were interrupted and have been repaired:
%1</source>
        <translation>Ces enregistrements ont été interrompus et ont été réparés&#xa0;:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings cannot be read and were left as they are:
%1</source>
        <translation>Ces enregistrements interrompus sont illisibles et ont été laissés tels quels&#xa0;:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings could not be repaired now (not enough disk space or the disk refused the copy); they are left as they are and tried again at the next start:
%1</source>
        <translation>Ces enregistrements interrompus n&apos;ont pas pu être réparés maintenant (espace disque insuffisant ou copie refusée par le disque)&#xa0;; ils sont laissés tels quels et seront réessayés au prochain démarrage&#xa0;:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings were changed by another program while they were being repaired; they are left as they are and tried again at the next start:
%1</source>
        <translation>Ces enregistrements interrompus ont été modifiés par un autre programme pendant leur réparation&#xa0;; ils sont laissés tels quels et seront réessayés au prochain démarrage&#xa0;:
%1</translation>
    </message>
    <message>
        <source>These files are no longer the interrupted recordings that were written there (moved, replaced or linked); they were not repaired and are left as they are:
%1</source>
        <translation>Ces fichiers ne sont plus les enregistrements interrompus qui y avaient été écrits (déplacés, remplacés ou liés)&#xa0;; ils n&apos;ont pas été réparés et sont laissés tels quels&#xa0;:
%1</translation>
    </message>
    <message>
        <source>The test camera stopped delivering pictures.</source>
        <translation>La caméra de test ne fournit plus d&apos;images.</translation>
    </message>
    <message>
        <source>This FFmpeg has no video4linux2 input.</source>
        <translation>Ce FFmpeg n&apos;a pas d&apos;entrée video4linux2.</translation>
    </message>
    <message>
        <source>The camera delivers no video stream.</source>
        <translation>La caméra ne fournit aucun flux vidéo.</translation>
    </message>
    <message>
        <source>The camera stopped delivering pictures.</source>
        <translation>La caméra ne fournit plus d&apos;images.</translation>
    </message>
    <message>
        <source>The test camera is busy.</source>
        <translation>La caméra de test est occupée.</translation>
    </message>
    <message>
        <source>AVI File</source>
        <translation>Fichier AVI</translation>
    </message>
    <message>
        <source>WMV File</source>
        <translation>Fichier WMV</translation>
    </message>
    <message>
        <source>MP4 File (H.264 + AAC)</source>
        <translation>Fichier MP4 (H.264 + AAC)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: AAC 128 kbit/s</source>
        <translation>Vidéo : H.264 (x264), audio : AAC 128 kbit/s</translation>
    </message>
    <message>
        <source>MKV File (H.264 + Opus)</source>
        <translation>Fichier MKV (H.264 + Opus)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: Opus 96 kbit/s</source>
        <translation>Vidéo : H.264 (x264), audio : Opus 96 kbit/s</translation>
    </message>
    <message>
        <source>%1 was saved in the fragments it was recorded in: it plays, but a web browser loads all of it before it starts. It could not be rewritten with its index at the front (%2).</source>
        <translation>%1 a été enregistré dans les fragments où il a été capturé : il se lit, mais un navigateur web le charge en entier avant de le démarrer. Il n&apos;a pas pu être réécrit avec son index au début (%2).</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>%1 MB</source>
        <extracomment>File list, Size column: %1 is a number of megabytes</extracomment>
        <translation>%1 Mo</translation>
    </message>
    <message>
        <source>%1 MB - %2</source>
        <extracomment>File list, Size column of a video: %1 is a number of megabytes, %2 its duration (hh:mm:ss)</extracomment>
        <translation>%1 Mo - %2</translation>
    </message>
</context>
<context>
    <name>files::FileListModel</name>
    <message>
        <source>FileName</source>
        <extracomment>File list column headers</extracomment>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>%1 Images, %2 Videos</source>
        <extracomment>Status bar: how many pictures and videos the output folder holds</extracomment>
        <translation>%1 images, %2 vidéos</translation>
    </message>
</context>
<context>
    <name>files::TFileCommands</name>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Open With...</source>
        <translation>Ouvrir avec...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir le fichier</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Mail to...</source>
        <translation>Envoyer par courriel...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>The file is recording.</source>
        <translation>Ce fichier est en cours d&apos;enregistrement.</translation>
    </message>
    <message>
        <source>Wrong</source>
        <extracomment>Message box title: something went wrong</extracomment>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The file could not be moved to the trash; it is still there.

%1</source>
        <translation>Le fichier n&apos;a pas pu être mis à la corbeille&#xa0;; il est toujours là.

%1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existe déjà.
Voulez-vous le remplacer&#xa0;?</translation>
    </message>
    <message>
        <source>The file could not be saved as
%1</source>
        <translation>Le fichier n&apos;a pas pu être enregistré sous
%1</translation>
    </message>
    <message>
        <source>Please choose directory</source>
        <translation>Veuillez choisir un dossier</translation>
    </message>
</context>
<context>
    <name>files::TFilesPanel</name>
    <message>
        <source>Files Manager</source>
        <translation>Gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>File list button: change the list&apos;s view</extracomment>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Run</source>
        <extracomment>Button: open the selected file</extracomment>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Renommer...</translation>
    </message>
    <message>
        <source>Details</source>
        <extracomment>File list view with columns</extracomment>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <extracomment>File list view with pictures</extracomment>
        <translation>Miniatures</translation>
    </message>
</context>
<context>
    <name>hotkeys</name>
    <message>
        <source>Record</source>
        <extracomment>Hotkey action (verb): start recording</extracomment>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Hotkey action (verb): stop recording</extracomment>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <extracomment>Hotkey action: pause or resume the recording</extracomment>
        <translation>Pause/Reprise</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <extracomment>Hotkey action: take a still picture</extracomment>
        <translation>Instantané</translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation>Raccourci %1</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>%1 Key: %2</source>
        <translation>Touche %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>These hotkeys name a key this keyboard doesn&apos;t have:
</source>
        <translation>Ces raccourcis clavier désignent une touche absente de ce clavier&#xa0;:
</translation>
    </message>
    <message>
        <source>

Please choose other keys in Keyboard Settings.</source>
        <translation>

Veuillez choisir d&apos;autres touches dans «&#xa0;Raccourcis clavier...&#xa0;».</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, so they work only while the window of an X11 program has the focus.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>Le bureau n&apos;a pas autorisé les raccourcis clavier globaux de %1&#xa0;; ils ne fonctionnent donc que lorsque la fenêtre d&apos;un programme X11 a le focus.

Le programme redemandera au bureau lors de son prochain démarrage.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, and there is no X server to take them from: the hotkeys don&apos;t work in this session.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>Le bureau n&apos;a pas autorisé les raccourcis clavier globaux de %1, et aucun serveur X ne peut les fournir&#xa0;: les raccourcis clavier ne fonctionnent pas dans cette session.

Le programme redemandera au bureau lors de son prochain démarrage.</translation>
    </message>
</context>
<context>
    <name>ini</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas un nombre entier valide</translation>
    </message>
</context>
<context>
    <name>schedule</name>
    <message>
        <source>1 Minute</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minutes</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minutes</translation>
    </message>
    <message>
        <source>20 Minutes</source>
        <translation>20 minutes</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minutes</translation>
    </message>
    <message>
        <source>45 Minutes</source>
        <translation>45 minutes</translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation>1 heure</translation>
    </message>
    <message>
        <source>2 Hours</source>
        <translation>2 heures</translation>
    </message>
    <message>
        <source>3 Hours</source>
        <translation>3 heures</translation>
    </message>
    <message>
        <source>4 Hours</source>
        <translation>4 heures</translation>
    </message>
</context>
<context>
    <name>toolbar</name>
    <message>
        <source>Snapshot</source>
        <extracomment>Toolbar caption of the snapshot command: a short word, the toolbar has little room</extracomment>
        <translation>Instantané</translation>
    </message>
    <message>
        <source> Settings  </source>
        <extracomment>Toolbar caption of the settings command; the blanks are part of the toolbar&apos;s look</extracomment>
        <translation> Paramètres  </translation>
    </message>
    <message>
        <source>Keybord</source>
        <extracomment>Toolbar caption of the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>Clavier</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Toolbar caption: the dialog that sets when a recording starts and stops</extracomment>
        <translation>Planifier</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>Font</source>
        <extracomment>Window title of the font and colour dialog</extracomment>
        <translation>Police</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <extracomment>Label of the colour swatch in the font dialog; the accelerator must not clash with the font dialog&apos;s own</extracomment>
        <translation>&amp;Couleur&#xa0;:</translation>
    </message>
</context>
<context>
    <name>watermark</name>
    <message>
        <source>The watermark is too large to be drawn (%1 x %2 pixels).</source>
        <translation>Le filigrane est trop grand pour être dessiné (%1 x %2 pixels).</translation>
    </message>
    <message>
        <source>Not enough memory to draw the watermark.</source>
        <translation>Mémoire insuffisante pour dessiner le filigrane.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
    <message>
        <source>The watermark cannot be drawn on a picture of %1 x %2 pixels.</source>
        <translation>Le filigrane ne peut pas être dessiné sur une image de %1 x %2 pixels.</translation>
    </message>
</context>
</TS>
