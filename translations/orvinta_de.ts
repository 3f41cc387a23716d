<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>About box: the caption before the version number</extracomment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Capture webcam video to AVI and WMV files</source>
        <translation>Webcam-Video in AVI- und WMV-Dateien aufnehmen</translation>
    </message>
    <message>
        <source>Copyright © 2014 Vantorel. All rights reserved.</source>
        <translation>Copyright © 2014 Vantorel. Alle Rechte vorbehalten.</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateForm</name>
    <message>
        <source>Checking for New Updates</source>
        <translation>Suche nach Aktualisierungen</translation>
    </message>
    <message>
        <source>Check error, Please check your network connection.</source>
        <translation>Die Prüfung ist fehlgeschlagen. Bitte prüfen Sie Ihre Netzwerkverbindung.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateResultForm</name>
    <message>
        <source>Check for Update</source>
        <translation>Nach Aktualisierung suchen</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Aktuelle Version:</translation>
    </message>
    <message>
        <source>Lastest Version:</source>
        <translation>Neueste Version:</translation>
    </message>
    <message>
        <source>View Version History</source>
        <translation>Versionsverlauf anzeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A new version is available.
Please go to the following link and download the latest version!</source>
        <translation>Eine neue Version ist verfügbar.
Bitte folgen Sie dem Link unten und laden Sie die neueste Version herunter!</translation>
    </message>
    <message>
        <source>View the New Version</source>
        <translation>Neue Version ansehen</translation>
    </message>
    <message>
        <source>You are running the latest version.</source>
        <translation>Sie verwenden die neueste Version.</translation>
    </message>
</context>
<context>
    <name>TCloseAskForm</name>
    <message>
        <source>Close</source>
        <extracomment>Window title: what closing the main window does</extracomment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Click here to show
%1 window</source>
        <extracomment>Tooltip of the tray icon; %1 is the program&apos;s name</extracomment>
        <translation>Hier klicken, um das Fenster
von %1 anzuzeigen</translation>
    </message>
    <message>
        <source>The webcam is recording video now.

Do you want to Stop it?</source>
        <translation>Die Webcam nimmt gerade ein Video auf.

Möchten Sie die Aufnahme beenden?</translation>
    </message>
    <message>
        <source>Schedule is running.

Do you want to stop it and Exit now?</source>
        <translation>Der Zeitplan läuft.

Möchten Sie ihn anhalten und das Programm jetzt beenden?</translation>
    </message>
    <message>
        <source>Device is lost.

Please Check your Webcam.</source>
        <translation>Das Gerät ist nicht mehr verfügbar.

Bitte prüfen Sie Ihre Webcam.</translation>
    </message>
    <message>
        <source>The sound source was lost (%1). The recording goes on without sound.</source>
        <translation>Die Tonquelle ist verloren gegangen (%1). Die Aufnahme läuft ohne Ton weiter.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Aufnahme läuft</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbindung wird hergestellt</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
</context>
<context>
    <name>TKeyOptionForm</name>
    <message>
        <source>Keyboard Option</source>
        <extracomment>Window title: the hotkeys dialog</extracomment>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button: clear this hotkey</extracomment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: set this hotkey back to its default key</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Record Key</source>
        <extracomment>Hotkey that starts a recording</extracomment>
        <translation>Aufnahme-Taste</translation>
    </message>
    <message>
        <source>Pause/Resume Key</source>
        <translation>Pause/Fortsetzen-Taste</translation>
    </message>
    <message>
        <source>Stop Key</source>
        <translation>Stopp-Taste</translation>
    </message>
    <message>
        <source>Snapshot Key</source>
        <extracomment>Hotkey that takes a snapshot</extracomment>
        <translation>Schnappschuss-Taste</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Record Key = Pause/Resume Key!

Please use different key</source>
        <translation>Aufnahme-Taste = Pause/Fortsetzen-Taste!

Bitte wählen Sie unterschiedliche Tasten.</translation>
    </message>
    <message>
        <source>Record Key = Stop Key!

Please use different key</source>
        <translation>Aufnahme-Taste = Stopp-Taste!

Bitte wählen Sie unterschiedliche Tasten.</translation>
    </message>
    <message>
        <source>Pause/Resume Key = Stop Key!

Please use different key</source>
        <translation>Pause/Fortsetzen-Taste = Stopp-Taste!

Bitte wählen Sie unterschiedliche Tasten.</translation>
    </message>
</context>
<context>
    <name>TMainWindowLayout</name>
    <message>
        <source>Schedule</source>
        <extracomment>Schedule Panel: shows when the scheduled recording starts and stops</extracomment>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Now</source>
        <extracomment>Schedule panel: the current time follows</extracomment>
        <translation>Jetzt</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Schedule panel: the time the scheduled recording starts follows</extracomment>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Schedule panel: the time the scheduled recording stops follows</extracomment>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Check box: whether the recording has sound</extracomment>
        <translation>Mit Ton</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Ausgabeordner:</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Ausgabeordner wählen</translation>
    </message>
    <message>
        <source>Open the output folder</source>
        <translation>Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Webcam recorder</source>
        <extracomment>The picture shown while no camera is connected: what the program is</extracomment>
        <translation>Webcam-Rekorder</translation>
    </message>
    <message>
        <source>Press Connect to start the webcam</source>
        <extracomment>The picture shown while no camera is connected; &quot;Connect&quot; is the command of that name. Keep it short: about 35 characters fit in its frame</extracomment>
        <translation>„Verbinden“ startet die Webcam</translation>
    </message>
    <message>
        <source>Product menu</source>
        <translation>Produktmenü</translation>
    </message>
    <message>
        <source>Show the schedule panel</source>
        <translation>Zeitplanleiste zeigen</translation>
    </message>
    <message>
        <source>Close the schedule panel</source>
        <translation>Zeitplanleiste schließen</translation>
    </message>
    <message>
        <source>Show the audio panel</source>
        <translation>Tonleiste zeigen</translation>
    </message>
    <message>
        <source>Close the audio panel</source>
        <translation>Tonleiste schließen</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Tonpegel</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Ausgabeordner</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Submit Question or Bug...</source>
        <translation>&amp;Frage oder Fehler melden...</translation>
    </message>
    <message>
        <source>Product &amp;Page</source>
        <translation>&amp;Produktseite</translation>
    </message>
    <message>
        <source>&amp;Check Update...</source>
        <translation>&amp;Nach Aktualisierung suchen...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>Show &amp;Window</source>
        <translation>F&amp;enster anzeigen</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>TMarkForm</name>
    <message>
        <source>Water Mark</source>
        <extracomment>Window title: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>Add Water Mark to video</source>
        <translation>Wasserzeichen ins Video einfügen</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: set the watermark back to its defaults</extracomment>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Position</source>
        <extracomment>Group box: where the watermark is placed</extracomment>
        <translation>Position</translation>
    </message>
    <message>
        <source>X Step:</source>
        <extracomment>Horizontal distance between tiled watermarks</extracomment>
        <translation>X-Abstand:</translation>
    </message>
    <message>
        <source>Y Step:</source>
        <extracomment>Vertical distance between tiled watermarks</extracomment>
        <translation>Y-Abstand:</translation>
    </message>
    <message>
        <source>Single</source>
        <extracomment>Watermark placed once</extracomment>
        <translation>Einzeln</translation>
    </message>
    <message>
        <source>Tile</source>
        <extracomment>Watermark repeated over the picture</extracomment>
        <translation>Kacheln</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Check box: the watermark&apos;s text part</extracomment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Font</source>
        <extracomment>Tooltip</extracomment>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Schriftart wählen</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Schriftgröße wählen</translation>
    </message>
    <message>
        <source>Select char color</source>
        <extracomment>Tooltip: the text&apos;s colour</extracomment>
        <translation>Schriftfarbe wählen</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Kursiv</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Unterstrichen</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Linksbündig</translation>
    </message>
    <message>
        <source>Centre</source>
        <extracomment>Align centre</extracomment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Rechtsbündig</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Deckkraft:</translation>
    </message>
    <message>
        <source>Appears:</source>
        <extracomment>Where the text appears next to the watermark&apos;s picture</extracomment>
        <translation>Lage:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Image</source>
        <extracomment>Check box: the watermark&apos;s picture part</extracomment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Button: choose a picture file</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Frame</source>
        <extracomment>Check box: a frame around the watermark</extracomment>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Border Size:</source>
        <translation>Rahmenbreite:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Hintergrund:</translation>
    </message>
    <message>
        <source>一般图像文件 (%1)</source>
        <extracomment>Open dialog filter: all picture files (%1 is the list of patterns)</extracomment>
        <translation>Alle Bilddateien (%1)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <extracomment>Open dialog filter: all files</extracomment>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a picture that can be read.</source>
        <translation>„%1“ ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>Oben Mitte</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>Mitte links</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>Mitte rechts</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>Unten Mitte</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Schriftart</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Schriftgröße</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Text des Wasserzeichens</translation>
    </message>
    <message>
        <source>Text opacity</source>
        <translation>Deckkraft des Textes</translation>
    </message>
    <message>
        <source>Appears</source>
        <translation>Erscheint</translation>
    </message>
    <message>
        <source>Image file</source>
        <translation>Bilddatei</translation>
    </message>
    <message>
        <source>Open an image</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Bildgröße</translation>
    </message>
    <message>
        <source>Image opacity</source>
        <translation>Deckkraft des Bildes</translation>
    </message>
    <message>
        <source>Border size</source>
        <translation>Rahmenbreite</translation>
    </message>
    <message>
        <source>Frame opacity</source>
        <translation>Deckkraft des Rahmens</translation>
    </message>
    <message>
        <source>X step</source>
        <translation>X-Schritt</translation>
    </message>
    <message>
        <source>Y step</source>
        <translation>Y-Schritt</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
</context>
<context>
    <name>TOpenFileForm</name>
    <message>
        <source>Save Completed</source>
        <extracomment>Notice shown when a recording or snapshot was saved</extracomment>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the save notice that closes it (it shows a cross)</extracomment>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TScheduleForm</name>
    <message>
        <source>Schedule</source>
        <extracomment>Window title: when recordings start and stop</extracomment>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Set Recording Start</source>
        <translation>Aufnahmebeginn festlegen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Set Recording Stop</source>
        <translation>Aufnahmeende festlegen</translation>
    </message>
    <message>
        <source>Set Stop Time</source>
        <extracomment>Button: set the stop time from the start time and the chosen duration</extracomment>
        <translation>Ende berechnen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Startdatum</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>Stop date</source>
        <translation>Enddatum</translation>
    </message>
    <message>
        <source>Stop time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Recording length</source>
        <extracomment>For a screen reader: what the list beside &quot;Set Stop Time&quot; chooses</extracomment>
        <translation>Aufnahmedauer</translation>
    </message>
</context>
<context>
    <name>TSettingForm</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>General</source>
        <extracomment>Settings tab</extracomment>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Video</source>
        <extracomment>Settings tab</extracomment>
        <translation>Video</translation>
    </message>
    <message>
        <source>Audio</source>
        <extracomment>Settings tab</extracomment>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Adjust...</source>
        <extracomment>Button: the camera&apos;s picture settings</extracomment>
        <translation>Anpassen...</translation>
    </message>
    <message>
        <source>Device...</source>
        <extracomment>Button: the camera&apos;s own settings dialog</extracomment>
        <translation>Gerät...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: reset the settings to their defaults</extracomment>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Auto Start when the desktop session starts</source>
        <translation>Beim Anmelden am Desktop automatisch starten</translation>
    </message>
    <message>
        <source>Auto connect when program running</source>
        <translation>Beim Programmstart automatisch verbinden</translation>
    </message>
    <message>
        <source>Play Sound after capture</source>
        <translation>Nach einem Schnappschuss einen Ton abspielen</translation>
    </message>
    <message>
        <source>Check new update at startup</source>
        <translation>Beim Start nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Show message when the save completed</source>
        <translation>Nach dem Speichern eine Meldung anzeigen</translation>
    </message>
    <message>
        <source>Minimize to the tray on close</source>
        <translation>Beim Schließen in den Infobereich minimieren</translation>
    </message>
    <message>
        <source>On window close</source>
        <translation>Beim Schließen des Fensters</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>In den Infobereich minimieren</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>Nicht mehr anzeigen</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source> Video and Audio Compression </source>
        <extracomment>Group box title; the blanks around it are part of the look</extracomment>
        <translation> Video- und Audiokomprimierung </translation>
    </message>
    <message>
        <source>Recommend (Microsoft MPEG-4 Codec V2)</source>
        <translation>Empfohlen (Microsoft MPEG-4 Codec V2)</translation>
    </message>
    <message>
        <source>Recommend (LAME Audio Encoder)</source>
        <translation>Empfohlen (LAME Audio Encoder)</translation>
    </message>
    <message>
        <source>Recording Audio</source>
        <extracomment>Check box: whether recordings have sound</extracomment>
        <translation>Ton aufnehmen</translation>
    </message>
    <message>
        <source>Recommend (44100 Hz, 16-bit Stereo)</source>
        <translation>Empfohlen (44100 Hz, 16 Bit, Stereo)</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Stumm</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Tonpegel</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Einstellungsseiten</translation>
    </message>
    <message>
        <source>H.264 quality settings</source>
        <translation>Einstellungen der H.264-Qualität</translation>
    </message>
    <message>
        <source>&amp;Webcam Device</source>
        <extracomment>Group box title; &amp; marks the key that moves the focus to its list</extracomment>
        <translation>&amp;Webcam</translation>
    </message>
    <message>
        <source>&amp;Output Format:</source>
        <translation>&amp;Ausgabeformat:</translation>
    </message>
    <message>
        <source>&amp;Frame Rate:</source>
        <translation>&amp;Bildrate:</translation>
    </message>
    <message>
        <source>Video &amp;Size:</source>
        <translation>Video&amp;größe:</translation>
    </message>
    <message>
        <source>&amp;Video Compressor:</source>
        <translation>&amp;Videokodierer:</translation>
    </message>
    <message>
        <source>&amp;Audio Compressor:</source>
        <translation>Au&amp;diokodierer:</translation>
    </message>
    <message>
        <source>Audio &amp;Device:</source>
        <translation>Audio&amp;gerät:</translation>
    </message>
    <message>
        <source>Audio &amp;Input:</source>
        <translation>Audio&amp;eingang:</translation>
    </message>
    <message>
        <source>Audio &amp;Format:</source>
        <translation>Audio&amp;format:</translation>
    </message>
    <message>
        <source>&amp;Balance:</source>
        <translation>&amp;Balance:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Lautstärke:</translation>
    </message>
</context>
<context>
    <name>TVideoGrabber</name>
    <message>
        <source>No video device is selected.</source>
        <translation>Es ist kein Videogerät ausgewählt.</translation>
    </message>
    <message>
        <source>Video Device</source>
        <translation>Videogerät</translation>
    </message>
    <message>
        <source>The test camera has no adjustable settings.</source>
        <translation>Die Testkamera hat keine einstellbaren Werte.</translation>
    </message>
    <message>
        <source>%1 reports no adjustable settings.</source>
        <translation>%1 meldet keine einstellbaren Werte.</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Output size</source>
        <translation>Ausgabegröße</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Bildrate</translation>
    </message>
    <message>
        <source>This encoder has no settings.</source>
        <translation>Dieser Kodierer hat keine Einstellungen.</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Bitrate</translation>
    </message>
    <message>
        <source>Quality (1 = best, 31 = smallest)</source>
        <translation>Qualität (1 = beste, 31 = kleinste)</translation>
    </message>
    <message>
        <source>No file name, or a recording is running.</source>
        <translation>Kein Dateiname, oder es läuft bereits eine Aufnahme.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The recording was stopped before the camera ran.</source>
        <translation>Die Aufnahme wurde beendet, bevor die Kamera lief.</translation>
    </message>
    <message>
        <source>H.264 (x264)</source>
        <translation>H.264 (x264)</translation>
    </message>
    <message>
        <source>Quality (0 = lossless, 51 = smallest; %1 recommended)</source>
        <translation>Qualität (0 = verlustfrei, 51 = am kleinsten; %1 empfohlen)</translation>
    </message>
</context>
<context>
    <name>app::TCommands</name>
    <message>
        <source>Mark</source>
        <extracomment>Command: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Wasserzeichen</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <extracomment>Command: open the camera</extracomment>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <extracomment>Command (verb): start recording a video</extracomment>
        <translation>&amp;Aufnehmen</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <extracomment>Command (verb): pause the running recording</extracomment>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <extracomment>Command (verb): stop the running recording</extracomment>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>S&amp;napshot</source>
        <extracomment>Command: take a still picture from the camera</extracomment>
        <translation>S&amp;chnappschuss</translation>
    </message>
    <message>
        <source>&amp;General Settings...</source>
        <translation>&amp;Allgemeine Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Adjust Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture settings (brightness, contrast...)</extracomment>
        <translation>&amp;Bildeinstellungen...</translation>
    </message>
    <message>
        <source>S&amp;ize Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture size and frame rate</extracomment>
        <translation>B&amp;ildgröße und Bildrate...</translation>
    </message>
    <message>
        <source>&amp;Keybord Settings...</source>
        <extracomment>Menu item: the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>&amp;Tastenkürzel...</translation>
    </message>
    <message>
        <source>Sc&amp;hedule Settings...</source>
        <extracomment>Menu item: the dialog that sets when a recording starts and stops</extracomment>
        <translation>&amp;Zeitplan...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Command: end the program</extracomment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Unlink</source>
        <extracomment>Command: close the camera</extracomment>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <extracomment>Command (verb): go on with the paused recording</extracomment>
        <translation>&amp;Fortsetzen</translation>
    </message>
</context>
<context>
    <name>audio</name>
    <message>
        <source>Cannot start the sound server connection.</source>
        <translation>Die Verbindung zum Tonserver kann nicht hergestellt werden.</translation>
    </message>
    <message>
        <source>No sound server answers (%1).</source>
        <translation>Kein Tonserver antwortet (%1).</translation>
    </message>
    <message>
        <source>Cannot record in the format %1.</source>
        <translation>Im Format %1 kann nicht aufgenommen werden.</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2).</source>
        <translation>Von „%1“ kann nicht aufgenommen werden (%2).</translation>
    </message>
    <message>
        <source>The connection to the sound server was lost.</source>
        <translation>Die Verbindung zum Tonserver ist abgebrochen.</translation>
    </message>
    <message>
        <source>The audio device was removed.</source>
        <translation>Das Audiogerät wurde entfernt.</translation>
    </message>
    <message>
        <source>The audio format %1 is not supported.</source>
        <translation>Das Audioformat %1 wird nicht unterstützt.</translation>
    </message>
    <message>
        <source>Nothing receives the recorded sound.</source>
        <translation>Der aufgenommene Ton wird nirgends entgegengenommen.</translation>
    </message>
    <message>
        <source>Mono</source>
        <extracomment>Sound format: one channel</extracomment>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <extracomment>Sound format: two channels</extracomment>
        <translation>Stereo</translation>
    </message>
    <message>
        <source>%1 Channels</source>
        <translation>%1 Kanäle</translation>
    </message>
    <message>
        <source>%1 Hz, 16 bit, %2</source>
        <extracomment>Sound format, e.g. 44100 Hz, 16 bit, Stereo</extracomment>
        <translation>%1 Hz, 16 Bit, %2</translation>
    </message>
</context>
<context>
    <name>capture</name>
    <message>
        <source>Not found webcam</source>
        <translation>Keine Webcam gefunden</translation>
    </message>
    <message>
        <source>Can&apos;t connect WebCam</source>
        <translation>Verbindung zur Webcam nicht möglich</translation>
    </message>
</context>
<context>
    <name>capture::RecordingSession</name>
    <message>
        <source>Record</source>
        <extracomment>File list, State column: this file is being recorded now</extracomment>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>File list, State column: this recording is finished and saved</extracomment>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Less than %1 MB are free on the disk of the output folder %2.

Free some space or choose another output folder to record.</source>
        <translation>Auf dem Datenträger des Ausgabeordners %2 sind weniger als %1 MB frei.

Geben Sie Speicherplatz frei oder wählen Sie einen anderen Ausgabeordner, um aufzunehmen.</translation>
    </message>
    <message>
        <source>Can&apos;t Recording Video File</source>
        <translation>Die Videodatei kann nicht aufgenommen werden</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>File list, Size column of the file being recorded</extracomment>
        <translation>Aufnahme läuft</translation>
    </message>
    <message>
        <source>%1 Video</source>
        <extracomment>File list, Type column: %1 is the picture size (&quot;640 x 480&quot;)</extracomment>
        <translation>%1 Video</translation>
    </message>
    <message>
        <source>%1 - Stop</source>
        <extracomment>Window title after a recording stopped; %1 is the program&apos;s name</extracomment>
        <translation>%1 - Gestoppt</translation>
    </message>
    <message>
        <source>The recording was stopped: %1

What was recorded until then is saved in %2.</source>
        <translation>Die Aufnahme wurde beendet: %1

Was bis dahin aufgenommen wurde, ist in %2 gespeichert.</translation>
    </message>
    <message>
        <source>The recording was stopped because less than %1 MB are free on the disk of the output folder.

The file %2 is saved.</source>
        <translation>Die Aufnahme wurde beendet, weil auf dem Datenträger des Ausgabeordners weniger als %1 MB frei sind.

Die Datei %2 ist gespeichert.</translation>
    </message>
    <message>
        <source>%1 Recording</source>
        <extracomment>Window title while recording; %1 is the time recorded so far</extracomment>
        <translation>%1 Aufnahme</translation>
    </message>
    <message>
        <source>%1 Paused</source>
        <extracomment>Window title while the recording is paused; %1 is the time recorded so far</extracomment>
        <translation>%1 Pausiert</translation>
    </message>
    <message>
        <source>Start Time: %1</source>
        <extracomment>Status bar: the time the recording started</extracomment>
        <translation>Beginn: %1</translation>
    </message>
    <message>
        <source>Elapsed Time: %1</source>
        <extracomment>Status bar: how long the recording has run</extracomment>
        <translation>Dauer: %1</translation>
    </message>
    <message>
        <source>Can&apos;t capture image.</source>
        <translation>Das Bild kann nicht aufgenommen werden.</translation>
    </message>
    <message>
        <source>Failed</source>
        <extracomment>File list, State column: the snapshot could not be saved</extracomment>
        <translation>Fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>No audio device is selected.</source>
        <translation>Es ist kein Audiogerät ausgewählt.</translation>
    </message>
    <message>
        <source>No decoder for the camera&apos;s format.</source>
        <translation>Für das Format der Kamera gibt es keinen Dekodierer.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Arbeitsspeicher</translation>
    </message>
    <message>
        <source>A recording is already running.</source>
        <translation>Es läuft bereits eine Aufnahme.</translation>
    </message>
    <message>
        <source>The camera is not connected.</source>
        <translation>Die Kamera ist nicht verbunden.</translation>
    </message>
    <message>
        <source>%1 holds no MJPEG video.</source>
        <translation>%1 enthält kein MJPEG-Video.</translation>
    </message>
    <message>
        <source>The MJPEG stream holds no picture.</source>
        <translation>Der MJPEG-Datenstrom enthält kein Bild.</translation>
    </message>
    <message>
        <source>The video device was lost; the recording was stopped.</source>
        <translation>Das Videogerät ist nicht mehr verfügbar; die Aufnahme wurde beendet.</translation>
    </message>
    <message>
        <source>The video file could not be created.</source>
        <translation>Die Videodatei konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Writing the video file failed; the recording was stopped.</source>
        <translation>Das Schreiben der Videodatei ist fehlgeschlagen; die Aufnahme wurde beendet.</translation>
    </message>
    <message>
        <source>The disk is full; the recording was stopped.</source>
        <translation>Der Datenträger ist voll; die Aufnahme wurde beendet.</translation>
    </message>
    <message>
        <source>The recording was stopped before its file was open.</source>
        <translation>Die Aufnahme wurde beendet, bevor ihre Datei geöffnet war.</translation>
    </message>
    <message>
        <source>The %1 encoder %2 is not available.</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;, %2 the encoder&apos;s name</extracomment>
        <translation>Der %1-Kodierer %2 ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>The %1 encoder could not be opened: %2</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;</extracomment>
        <translation>Der %1-Kodierer konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>No picture size or frame rate to record.</source>
        <translation>Für die Aufnahme fehlen Bildgröße oder Bildrate.</translation>
    </message>
    <message>
        <source>video</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>Video</translation>
    </message>
    <message>
        <source>The picture format conversion could not be set up.</source>
        <translation>Die Umwandlung des Bildformats konnte nicht eingerichtet werden.</translation>
    </message>
    <message>
        <source>audio</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>Audio</translation>
    </message>
    <message>
        <source>The audio conversion could not be set up: %1</source>
        <translation>Die Umwandlung des Tons konnte nicht eingerichtet werden: %1</translation>
    </message>
    <message>
        <source>The file header could not be written: %1</source>
        <translation>Der Dateikopf konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>encoding</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Kodieren</translation>
    </message>
    <message>
        <source>writing</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Schreiben</translation>
    </message>
    <message>
        <source>preparing a picture</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Vorbereiten eines Bildes</translation>
    </message>
    <message>
        <source>converting the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Umwandeln des Tons</translation>
    </message>
    <message>
        <source>buffering the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Puffern des Tons</translation>
    </message>
    <message>
        <source>preparing the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Vorbereiten des Tons</translation>
    </message>
    <message>
        <source>reading the sound buffer</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Lesen des Tonpuffers</translation>
    </message>
    <message>
        <source>finishing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Abschließen der Datei</translation>
    </message>
    <message>
        <source>closing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>Schließen der Datei</translation>
    </message>
    <message>
        <source>These recordings were interrupted and have been repaired:
%1</source>
        <translation>Diese Aufnahmen wurden unterbrochen und sind repariert worden:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings cannot be read and were left as they are:
%1</source>
        <translation>Diese unterbrochenen Aufnahmen sind nicht lesbar und wurden unverändert gelassen:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings could not be repaired now (not enough disk space or the disk refused the copy); they are left as they are and tried again at the next start:
%1</source>
        <translation>Diese unterbrochenen Aufnahmen konnten jetzt nicht repariert werden (zu wenig Speicherplatz, oder der Datenträger hat die Kopie abgelehnt); sie bleiben unverändert und werden beim nächsten Start erneut versucht:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings were changed by another program while they were being repaired; they are left as they are and tried again at the next start:
%1</source>
        <translation>Diese unterbrochenen Aufnahmen wurden während der Reparatur von einem anderen Programm geändert; sie bleiben unverändert und werden beim nächsten Start erneut versucht:
%1</translation>
    </message>
    <message>
        <source>These files are no longer the interrupted recordings that were written there (moved, replaced or linked); they were not repaired and are left as they are:
%1</source>
        <translation>Diese Dateien sind nicht mehr die unterbrochenen Aufnahmen, die dort geschrieben wurden (verschoben, ersetzt oder verknüpft); sie wurden nicht repariert und bleiben unverändert:
%1</translation>
    </message>
    <message>
        <source>The test camera stopped delivering pictures.</source>
        <translation>Die Testkamera liefert keine Bilder mehr.</translation>
    </message>
    <message>
        <source>This FFmpeg has no video4linux2 input.</source>
        <translation>Dieses FFmpeg hat keinen video4linux2-Eingang.</translation>
    </message>
    <message>
        <source>The camera delivers no video stream.</source>
        <translation>Die Kamera liefert keinen Videostrom.</translation>
    </message>
    <message>
        <source>The camera stopped delivering pictures.</source>
        <translation>Die Kamera liefert keine Bilder mehr.</translation>
    </message>
    <message>
        <source>The test camera is busy.</source>
        <translation>Die Testkamera ist belegt.</translation>
    </message>
    <message>
        <source>AVI File</source>
        <translation>AVI-Datei</translation>
    </message>
    <message>
        <source>WMV File</source>
        <translation>WMV-Datei</translation>
    </message>
    <message>
        <source>MP4 File (H.264 + AAC)</source>
        <translation>MP4-Datei (H.264 + AAC)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: AAC 128 kbit/s</source>
        <translation>Video: H.264 (x264), Ton: AAC 128 kbit/s</translation>
    </message>
    <message>
        <source>MKV File (H.264 + Opus)</source>
        <translation>MKV-Datei (H.264 + Opus)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: Opus 96 kbit/s</source>
        <translation>Video: H.264 (x264), Ton: Opus 96 kbit/s</translation>
    </message>
    <message>
        <source>%1 was saved in the fragments it was recorded in: it plays, but a web browser loads all of it before it starts. It could not be rewritten with its index at the front (%2).</source>
        <translation>%1 wurde in den Fragmenten gespeichert, in denen es aufgenommen wurde: Die Datei lässt sich abspielen, aber ein Webbrowser lädt sie ganz, bevor er sie startet. Sie konnte nicht mit ihrem Index am Anfang neu geschrieben werden (%2).</translation>
    </message>
</context>
<context>
    <name>files</name>
    <message>
        <source>%1 MB</source>
        <extracomment>File list, Size column: %1 is a number of megabytes</extracomment>
        <translation>%1 MB</translation>
    </message>
    <message>
        <source>%1 MB - %2</source>
        <extracomment>File list, Size column of a video: %1 is a number of megabytes, %2 its duration (hh:mm:ss)</extracomment>
        <translation>%1 MB - %2</translation>
    </message>
</context>
<context>
    <name>files::FileListModel</name>
    <message>
        <source>FileName</source>
        <extracomment>File list column headers</extracomment>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 Images, %2 Videos</source>
        <extracomment>Status bar: how many pictures and videos the output folder holds</extracomment>
        <translation>%1 Bilder, %2 Videos</translation>
    </message>
</context>
<context>
    <name>files::TFileCommands</name>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>Open With...</source>
        <translation>Öffnen mit...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Mail to...</source>
        <translation>Per E-Mail senden...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>The file is recording.</source>
        <translation>In diese Datei wird gerade aufgenommen.</translation>
    </message>
    <message>
        <source>Wrong</source>
        <extracomment>Message box title: something went wrong</extracomment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The file could not be moved to the trash; it is still there.

%1</source>
        <translation>Die Datei konnte nicht in den Papierkorb verschoben werden; sie ist noch vorhanden.

%1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>The file could not be saved as
%1</source>
        <translation>Die Datei konnte nicht gespeichert werden als
%1</translation>
    </message>
    <message>
        <source>Please choose directory</source>
        <translation>Bitte wählen Sie einen Ordner</translation>
    </message>
</context>
<context>
    <name>files::TFilesPanel</name>
    <message>
        <source>Files Manager</source>
        <translation>Dateiverwaltung</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>File list button: change the list&apos;s view</extracomment>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Run</source>
        <extracomment>Button: open the selected file</extracomment>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Details</source>
        <extracomment>File list view with columns</extracomment>
        <translation>Details</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <extracomment>File list view with pictures</extracomment>
        <translation>Miniaturansichten</translation>
    </message>
</context>
<context>
    <name>hotkeys</name>
    <message>
        <source>Record</source>
        <extracomment>Hotkey action (verb): start recording</extracomment>
        <translation>Aufnehmen</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Hotkey action (verb): stop recording</extracomment>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <extracomment>Hotkey action: pause or resume the recording</extracomment>
        <translation>Pause/Fortsetzen</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <extracomment>Hotkey action: take a still picture</extracomment>
        <translation>Schnappschuss</translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation>Tastenkürzel %1</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>%1 Key: %2</source>
        <translation>%1-Taste: %2</translation>
    </message>
    <message>
        <source>These hotkeys name a key this keyboard doesn&apos;t have:
</source>
        <translation>Diese Tastenkürzel nennen eine Taste, die diese Tastatur nicht hat:
</translation>
    </message>
    <message>
        <source>

Please choose other keys in Keyboard Settings.</source>
        <translation>

Bitte wählen Sie unter „Tastenkürzel...“ andere Tasten.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, so they work only while the window of an X11 program has the focus.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>Die Arbeitsumgebung hat die globalen Tastenkürzel von %1 nicht erlaubt; sie funktionieren daher nur, solange das Fenster eines X11-Programms den Fokus hat.

Das Programm fragt die Arbeitsumgebung beim nächsten Start erneut.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, and there is no X server to take them from: the hotkeys don&apos;t work in this session.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>Die Arbeitsumgebung hat die globalen Tastenkürzel von %1 nicht erlaubt, und es gibt keinen X-Server, der sie liefern könnte: Die Tastenkürzel funktionieren in dieser Sitzung nicht.

Das Programm fragt die Arbeitsumgebung beim nächsten Start erneut.</translation>
    </message>
</context>
<context>
    <name>ini</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>schedule</name>
    <message>
        <source>1 Minute</source>
        <translation>1 Minute</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 Minuten</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 Minuten</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 Minuten</translation>
    </message>
    <message>
        <source>20 Minutes</source>
        <translation>20 Minuten</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>45 Minutes</source>
        <translation>45 Minuten</translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation>1 Stunde</translation>
    </message>
    <message>
        <source>2 Hours</source>
        <translation>2 Stunden</translation>
    </message>
    <message>
        <source>3 Hours</source>
        <translation>3 Stunden</translation>
    </message>
    <message>
        <source>4 Hours</source>
        <translation>4 Stunden</translation>
    </message>
</context>
<context>
    <name>toolbar</name>
    <message>
        <source>Snapshot</source>
        <extracomment>Toolbar caption of the snapshot command: a short word, the toolbar has little room</extracomment>
        <translation>Foto</translation>
    </message>
    <message>
        <source> Settings  </source>
        <extracomment>Toolbar caption of the settings command; the blanks are part of the toolbar&apos;s look</extracomment>
        <translation> Einstellungen  </translation>
    </message>
    <message>
        <source>Keybord</source>
        <extracomment>Toolbar caption of the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>Tasten</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Toolbar caption: the dialog that sets when a recording starts and stops</extracomment>
        <translation>Zeitplan</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>Font</source>
        <extracomment>Window title of the font and colour dialog</extracomment>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <extracomment>Label of the colour swatch in the font dialog; the accelerator must not clash with the font dialog&apos;s own</extracomment>
        <translation>&amp;Farbe:</translation>
    </message>
</context>
<context>
    <name>watermark</name>
    <message>
        <source>The watermark is too large to be drawn (%1 x %2 pixels).</source>
        <translation>Das Wasserzeichen ist zu groß zum Zeichnen (%1 x %2 Pixel).</translation>
    </message>
    <message>
        <source>Not enough memory to draw the watermark.</source>
        <translation>Nicht genug Arbeitsspeicher, um das Wasserzeichen zu zeichnen.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The watermark cannot be drawn on a picture of %1 x %2 pixels.</source>
        <translation>Das Wasserzeichen kann nicht auf ein Bild von %1 x %2 Pixeln gezeichnet werden.</translation>
    </message>
</context>
</TS>
