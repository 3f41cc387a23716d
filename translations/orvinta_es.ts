<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>About box: the caption before the version number</extracomment>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Capture webcam video to AVI and WMV files</source>
        <translation>Graba vídeo de la cámara web en archivos AVI y WMV</translation>
    </message>
    <message>
        <source>Copyright © 2014 Vantorel. All rights reserved.</source>
        <translation>Copyright © 2014 Vantorel. Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateForm</name>
    <message>
        <source>Checking for New Updates</source>
        <translation>Buscando actualizaciones</translation>
    </message>
    <message>
        <source>Check error, Please check your network connection.</source>
        <translation>Error al comprobar. Compruebe su conexión de red.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateResultForm</name>
    <message>
        <source>Check for Update</source>
        <translation>Buscar actualizaciones</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Versión actual:</translation>
    </message>
    <message>
        <source>Lastest Version:</source>
        <translation>Última versión:</translation>
    </message>
    <message>
        <source>View Version History</source>
        <translation>Ver historial de versiones</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>A new version is available.
Please go to the following link and download the latest version!</source>
        <translation>Hay una nueva versión disponible.
Vaya al siguiente enlace y descargue la última versión.</translation>
    </message>
    <message>
        <source>View the New Version</source>
        <translation>Ver la nueva versión</translation>
    </message>
    <message>
        <source>You are running the latest version.</source>
        <translation>Ya tiene la última versión.</translation>
    </message>
</context>
<context>
    <name>TCloseAskForm</name>
    <message>
        <source>Close</source>
        <extracomment>Window title: what closing the main window does</extracomment>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Minimizar a la bandeja</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>Click here to show
%1 window</source>
        <extracomment>Tooltip of the tray icon; %1 is the program&apos;s name</extracomment>
        <translation>Haga clic aquí para mostrar
la ventana de %1</translation>
    </message>
    <message>
        <source>The webcam is recording video now.

Do you want to Stop it?</source>
        <translation>La cámara web está grabando vídeo.

¿Desea detener la grabación?</translation>
    </message>
    <message>
        <source>Schedule is running.

Do you want to stop it and Exit now?</source>
        <translation>La programación está activa.

¿Desea detenerla y salir ahora?</translation>
    </message>
    <message>
        <source>Device is lost.

Please Check your Webcam.</source>
        <translation>Se ha perdido el dispositivo.

Compruebe su cámara web.</translation>
    </message>
    <message>
        <source>The sound source was lost (%1). The recording goes on without sound.</source>
        <translation>Se ha perdido la fuente de sonido (%1). La grabación continúa sin sonido.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Grabando</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Conectando</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Conectada</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>No conectada</translation>
    </message>
</context>
<context>
    <name>TKeyOptionForm</name>
    <message>
        <source>Keyboard Option</source>
        <extracomment>Window title: the hotkeys dialog</extracomment>
        <translation>Opciones de teclado</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button: clear this hotkey</extracomment>
        <translation>Borrar</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: set this hotkey back to its default key</extracomment>
        <translation>Predeterminada</translation>
    </message>
    <message>
        <source>Record Key</source>
        <extracomment>Hotkey that starts a recording</extracomment>
        <translation>Tecla Grabar</translation>
    </message>
    <message>
        <source>Pause/Resume Key</source>
        <translation>Tecla Pausa/Reanudar</translation>
    </message>
    <message>
        <source>Stop Key</source>
        <translation>Tecla Detener</translation>
    </message>
    <message>
        <source>Snapshot Key</source>
        <extracomment>Hotkey that takes a snapshot</extracomment>
        <translation>Tecla Instantánea</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Record Key = Pause/Resume Key!

Please use different key</source>
        <translation>¡Tecla Grabar = Tecla Pausa/Reanudar!

Use una tecla distinta</translation>
    </message>
    <message>
        <source>Record Key = Stop Key!

Please use different key</source>
        <translation>¡Tecla Grabar = Tecla Detener!

Use una tecla distinta</translation>
    </message>
    <message>
        <source>Pause/Resume Key = Stop Key!

Please use different key</source>
        <translation>¡Tecla Pausa/Reanudar = Tecla Detener!

Use una tecla distinta</translation>
    </message>
</context>
<context>
    <name>TMainWindowLayout</name>
    <message>
        <source>Schedule</source>
        <extracomment>Schedule Panel: shows when the scheduled recording starts and stops</extracomment>
        <translation>Programación</translation>
    </message>
    <message>
        <source>Now</source>
        <extracomment>Schedule panel: the current time follows</extracomment>
        <translation>Ahora</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Schedule panel: the time the scheduled recording starts follows</extracomment>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Schedule panel: the time the scheduled recording stops follows</extracomment>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Check box: whether the recording has sound</extracomment>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Carpeta de salida:</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Elegir la carpeta de salida</translation>
    </message>
    <message>
        <source>Open the output folder</source>
        <translation>Abrir la carpeta de salida</translation>
    </message>
    <message>
        <source>Webcam recorder</source>
        <extracomment>The picture shown while no camera is connected: what the program is</extracomment>
        <translation>Grabador de cámara web</translation>
    </message>
    <message>
        <source>Press Connect to start the webcam</source>
        <extracomment>The picture shown while no camera is connected; &quot;Connect&quot; is the command of that name. Keep it short: about 35 characters fit in its frame</extracomment>
        <translation>Pulse Conectar para usar la cámara</translation>
    </message>
    <message>
        <source>Product menu</source>
        <translation>Menú del producto</translation>
    </message>
    <message>
        <source>Show the schedule panel</source>
        <translation>Mostrar el panel de programación</translation>
    </message>
    <message>
        <source>Close the schedule panel</source>
        <translation>Cerrar el panel de programación</translation>
    </message>
    <message>
        <source>Show the audio panel</source>
        <translation>Mostrar el panel de audio</translation>
    </message>
    <message>
        <source>Close the audio panel</source>
        <translation>Cerrar el panel de audio</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Nivel de sonido</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Carpeta de salida</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Submit Question or Bug...</source>
        <translation>&amp;Enviar pregunta o error...</translation>
    </message>
    <message>
        <source>Product &amp;Page</source>
        <translation>&amp;Página del producto</translation>
    </message>
    <message>
        <source>&amp;Check Update...</source>
        <translation>&amp;Buscar actualizaciones...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Acerca &amp;de...</translation>
    </message>
    <message>
        <source>Show &amp;Window</source>
        <translation>Mostrar &amp;ventana</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Abrir carpeta</translation>
    </message>
</context>
<context>
    <name>TMarkForm</name>
    <message>
        <source>Water Mark</source>
        <extracomment>Window title: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Marca de agua</translation>
    </message>
    <message>
        <source>Add Water Mark to video</source>
        <translation>Añadir marca de agua al vídeo</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: set the watermark back to its defaults</extracomment>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Position</source>
        <extracomment>Group box: where the watermark is placed</extracomment>
        <translation>Posición</translation>
    </message>
    <message>
        <source>X Step:</source>
        <extracomment>Horizontal distance between tiled watermarks</extracomment>
        <translation>Paso X:</translation>
    </message>
    <message>
        <source>Y Step:</source>
        <extracomment>Vertical distance between tiled watermarks</extracomment>
        <translation>Paso Y:</translation>
    </message>
    <message>
        <source>Single</source>
        <extracomment>Watermark placed once</extracomment>
        <translation>Única</translation>
    </message>
    <message>
        <source>Tile</source>
        <extracomment>Watermark repeated over the picture</extracomment>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Check box: the watermark&apos;s text part</extracomment>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Font</source>
        <extracomment>Tooltip</extracomment>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Nombre de fuente</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Seleccionar fuente</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Seleccionar tamaño de fuente</translation>
    </message>
    <message>
        <source>Select char color</source>
        <extracomment>Tooltip: the text&apos;s colour</extracomment>
        <translation>Seleccionar color del texto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>Centre</source>
        <extracomment>Align centre</extracomment>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacidad:</translation>
    </message>
    <message>
        <source>Appears:</source>
        <extracomment>Where the text appears next to the watermark&apos;s picture</extracomment>
        <translation>Aparece:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Image</source>
        <extracomment>Check box: the watermark&apos;s picture part</extracomment>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Button: choose a picture file</extracomment>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source>Frame</source>
        <extracomment>Check box: a frame around the watermark</extracomment>
        <translation>Marco</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Color del borde</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Border Size:</source>
        <translation>Grosor del borde:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fondo:</translation>
    </message>
    <message>
        <source>一般图像文件 (%1)</source>
        <extracomment>Open dialog filter: all picture files (%1 is the list of patterns)</extracomment>
        <translation>Archivos de imagen (%1)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <extracomment>Open dialog filter: all files</extracomment>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a picture that can be read.</source>
        <translation>&apos;%1&apos; no es una imagen que se pueda leer.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>Arriba en el centro</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>En medio a la izquierda</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>En medio a la derecha</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>Abajo en el centro</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Nombre de fuente</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Texto de la marca de agua</translation>
    </message>
    <message>
        <source>Text opacity</source>
        <translation>Opacidad del texto</translation>
    </message>
    <message>
        <source>Appears</source>
        <translation>Aparece</translation>
    </message>
    <message>
        <source>Image file</source>
        <translation>Archivo de imagen</translation>
    </message>
    <message>
        <source>Open an image</source>
        <translation>Abrir una imagen</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamaño de la imagen</translation>
    </message>
    <message>
        <source>Image opacity</source>
        <translation>Opacidad de la imagen</translation>
    </message>
    <message>
        <source>Border size</source>
        <translation>Grosor del borde</translation>
    </message>
    <message>
        <source>Frame opacity</source>
        <translation>Opacidad del marco</translation>
    </message>
    <message>
        <source>X step</source>
        <translation>Paso X</translation>
    </message>
    <message>
        <source>Y step</source>
        <translation>Paso Y</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
</context>
<context>
    <name>TOpenFileForm</name>
    <message>
        <source>Save Completed</source>
        <extracomment>Notice shown when a recording or snapshot was saved</extracomment>
        <translation>Guardado completado</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ver carpeta</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the save notice that closes it (it shows a cross)</extracomment>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TScheduleForm</name>
    <message>
        <source>Schedule</source>
        <extracomment>Window title: when recordings start and stop</extracomment>
        <translation>Programación</translation>
    </message>
    <message>
        <source>Set Recording Start</source>
        <translation>Inicio de la grabación</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Set Recording Stop</source>
        <translation>Fin de la grabación</translation>
    </message>
    <message>
        <source>Set Stop Time</source>
        <extracomment>Button: set the stop time from the start time and the chosen duration</extracomment>
        <translation>Fijar hora de fin</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Fecha de inicio</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>Stop date</source>
        <translation>Fecha de fin</translation>
    </message>
    <message>
        <source>Stop time</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>Recording length</source>
        <extracomment>For a screen reader: what the list beside &quot;Set Stop Time&quot; chooses</extracomment>
        <translation>Duración de la grabación</translation>
    </message>
</context>
<context>
    <name>TSettingForm</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>General</source>
        <extracomment>Settings tab</extracomment>
        <translation>General</translation>
    </message>
    <message>
        <source>Video</source>
        <extracomment>Settings tab</extracomment>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <extracomment>Settings tab</extracomment>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Adjust...</source>
        <extracomment>Button: the camera&apos;s picture settings</extracomment>
        <translation>Ajustar...</translation>
    </message>
    <message>
        <source>Device...</source>
        <extracomment>Button: the camera&apos;s own settings dialog</extracomment>
        <translation>Dispositivo...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: reset the settings to their defaults</extracomment>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Auto Start when the desktop session starts</source>
        <translation>Iniciar automáticamente con la sesión de escritorio</translation>
    </message>
    <message>
        <source>Auto connect when program running</source>
        <translation>Conectar automáticamente al iniciar el programa</translation>
    </message>
    <message>
        <source>Play Sound after capture</source>
        <translation>Reproducir un sonido tras la captura</translation>
    </message>
    <message>
        <source>Check new update at startup</source>
        <translation>Buscar actualizaciones al iniciar</translation>
    </message>
    <message>
        <source>Show message when the save completed</source>
        <translation>Mostrar un mensaje al terminar de guardar</translation>
    </message>
    <message>
        <source>Minimize to the tray on close</source>
        <translation>Minimizar a la bandeja al cerrar</translation>
    </message>
    <message>
        <source>On window close</source>
        <translation>Al cerrar la ventana</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Minimizar a la bandeja</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source> Video and Audio Compression </source>
        <extracomment>Group box title; the blanks around it are part of the look</extracomment>
        <translation> Compresión de vídeo y audio </translation>
    </message>
    <message>
        <source>Recommend (Microsoft MPEG-4 Codec V2)</source>
        <translation>Recomendado (Microsoft MPEG-4 Codec V2)</translation>
    </message>
    <message>
        <source>Recommend (LAME Audio Encoder)</source>
        <translation>Recomendado (LAME Audio Encoder)</translation>
    </message>
    <message>
        <source>Recording Audio</source>
        <extracomment>Check box: whether recordings have sound</extracomment>
        <translation>Grabar audio</translation>
    </message>
    <message>
        <source>Recommend (44100 Hz, 16-bit Stereo)</source>
        <translation>Recomendado (44100 Hz, 16 bits, estéreo)</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Silenciar</translation>
    </message>
    <message>
        <source>H.264 quality settings</source>
        <translation>Ajustes de calidad H.264</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Fotogramas/s</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Nivel de sonido</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Páginas de configuración</translation>
    </message>
    <message>
        <source>&amp;Webcam Device</source>
        <extracomment>Group box title; &amp; marks the key that moves the focus to its list</extracomment>
        <translation>&amp;Cámara web</translation>
    </message>
    <message>
        <source>&amp;Output Format:</source>
        <translation>&amp;Formato de salida:</translation>
    </message>
    <message>
        <source>&amp;Frame Rate:</source>
        <translation>Foto&amp;gramas/s:</translation>
    </message>
    <message>
        <source>Video &amp;Size:</source>
        <translation>&amp;Tamaño de vídeo:</translation>
    </message>
    <message>
        <source>&amp;Video Compressor:</source>
        <translation>Compresor de &amp;vídeo:</translation>
    </message>
    <message>
        <source>&amp;Audio Compressor:</source>
        <translation>Compresor de &amp;audio:</translation>
    </message>
    <message>
        <source>Audio &amp;Device:</source>
        <translation>&amp;Dispositivo de audio:</translation>
    </message>
    <message>
        <source>Audio &amp;Input:</source>
        <translation>&amp;Entrada de audio:</translation>
    </message>
    <message>
        <source>Audio &amp;Format:</source>
        <translation>&amp;Formato de audio:</translation>
    </message>
    <message>
        <source>&amp;Balance:</source>
        <translation>&amp;Balance:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volumen:</translation>
    </message>
</context>
<context>
    <name>TVideoGrabber</name>
    <message>
        <source>No video device is selected.</source>
        <translation>No hay ningún dispositivo de vídeo seleccionado.</translation>
    </message>
    <message>
        <source>Video Device</source>
        <translation>Dispositivo de vídeo</translation>
    </message>
    <message>
        <source>The test camera has no adjustable settings.</source>
        <translation>La cámara de prueba no tiene ajustes modificables.</translation>
    </message>
    <message>
        <source>%1 reports no adjustable settings.</source>
        <translation>%1 no ofrece ajustes modificables.</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Formato del flujo</translation>
    </message>
    <message>
        <source>Output size</source>
        <translation>Tamaño de salida</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Fotogramas/s</translation>
    </message>
    <message>
        <source>This encoder has no settings.</source>
        <translation>Este codificador no tiene ajustes.</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Tasa de bits</translation>
    </message>
    <message>
        <source>Quality (1 = best, 31 = smallest)</source>
        <translation>Calidad (1 = la mejor, 31 = la más pequeña)</translation>
    </message>
    <message>
        <source>No file name, or a recording is running.</source>
        <translation>No hay nombre de archivo o ya hay una grabación en curso.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>La carpeta %1 no existe.</translation>
    </message>
    <message>
        <source>The recording was stopped before the camera ran.</source>
        <translation>La grabación se detuvo antes de que la cámara empezara a funcionar.</translation>
    </message>
    <message>
        <source>H.264 (x264)</source>
        <translation>H.264 (x264)</translation>
    </message>
    <message>
        <source>Quality (0 = lossless, 51 = smallest; %1 recommended)</source>
        <translation>Calidad (0 = sin pérdida, 51 = lo más pequeño; se recomienda %1)</translation>
    </message>
</context>
<context>
    <name>app::TCommands</name>
    <message>
        <source>Mark</source>
        <extracomment>Command: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Marca</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <extracomment>Command: open the camera</extracomment>
        <translation>&amp;Conectar</translation>
    </message>
    <message>
        <source>&amp;Record</source>
        <extracomment>Command (verb): start recording a video</extracomment>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <extracomment>Command (verb): pause the running recording</extracomment>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <extracomment>Command (verb): stop the running recording</extracomment>
        <translation>De&amp;tener</translation>
    </message>
    <message>
        <source>S&amp;napshot</source>
        <extracomment>Command: take a still picture from the camera</extracomment>
        <translation>&amp;Instantánea</translation>
    </message>
    <message>
        <source>&amp;General Settings...</source>
        <translation>Configuración &amp;general...</translation>
    </message>
    <message>
        <source>&amp;Adjust Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture settings (brightness, contrast...)</extracomment>
        <translation>&amp;Ajustes de imagen...</translation>
    </message>
    <message>
        <source>S&amp;ize Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture size and frame rate</extracomment>
        <translation>Ajustes de &amp;tamaño...</translation>
    </message>
    <message>
        <source>&amp;Keybord Settings...</source>
        <extracomment>Menu item: the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>Ajustes de te&amp;clado...</translation>
    </message>
    <message>
        <source>Sc&amp;hedule Settings...</source>
        <extracomment>Menu item: the dialog that sets when a recording starts and stops</extracomment>
        <translation>Ajustes de &amp;programación...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Command: end the program</extracomment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Unlink</source>
        <extracomment>Command: close the camera</extracomment>
        <translation>&amp;Desconectar</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <extracomment>Command (verb): go on with the paused recording</extracomment>
        <translation>&amp;Reanudar</translation>
    </message>
</context>
<context>
    <name>audio</name>
    <message>
        <source>Cannot start the sound server connection.</source>
        <translation>No se puede iniciar la conexión con el servidor de sonido.</translation>
    </message>
    <message>
        <source>No sound server answers (%1).</source>
        <translation>Ningún servidor de sonido responde (%1).</translation>
    </message>
    <message>
        <source>Cannot record in the format %1.</source>
        <translation>No se puede grabar en el formato %1.</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2).</source>
        <translation>No se puede grabar desde &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>The connection to the sound server was lost.</source>
        <translation>Se perdió la conexión con el servidor de sonido.</translation>
    </message>
    <message>
        <source>The audio device was removed.</source>
        <translation>Se quitó el dispositivo de audio.</translation>
    </message>
    <message>
        <source>The audio format %1 is not supported.</source>
        <translation>El formato de audio %1 no es compatible.</translation>
    </message>
    <message>
        <source>Nothing receives the recorded sound.</source>
        <translation>Nada recibe el sonido grabado.</translation>
    </message>
    <message>
        <source>Mono</source>
        <extracomment>Sound format: one channel</extracomment>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <extracomment>Sound format: two channels</extracomment>
        <translation>Estéreo</translation>
    </message>
    <message>
        <source>%1 Channels</source>
        <translation>%1 canales</translation>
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
        <translation>No se encontró ninguna cámara web</translation>
    </message>
    <message>
        <source>Can&apos;t connect WebCam</source>
        <translation>No se puede conectar la cámara web</translation>
    </message>
</context>
<context>
    <name>capture::RecordingSession</name>
    <message>
        <source>Record</source>
        <extracomment>File list, State column: this file is being recorded now</extracomment>
        <translation>Grabando</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>File list, State column: this recording is finished and saved</extracomment>
        <translation>Hecho</translation>
    </message>
    <message>
        <source>Less than %1 MB are free on the disk of the output folder %2.

Free some space or choose another output folder to record.</source>
        <translation>Quedan menos de %1 MB libres en el disco de la carpeta de salida %2.

Libere espacio o elija otra carpeta de salida para grabar.</translation>
    </message>
    <message>
        <source>Can&apos;t Recording Video File</source>
        <translation>No se puede grabar el archivo de vídeo</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>File list, Size column of the file being recorded</extracomment>
        <translation>Grabando</translation>
    </message>
    <message>
        <source>%1 Video</source>
        <extracomment>File list, Type column: %1 is the picture size (&quot;640 x 480&quot;)</extracomment>
        <translation>Vídeo %1</translation>
    </message>
    <message>
        <source>%1 - Stop</source>
        <extracomment>Window title after a recording stopped; %1 is the program&apos;s name</extracomment>
        <translation>%1 - Detenido</translation>
    </message>
    <message>
        <source>The recording was stopped: %1

What was recorded until then is saved in %2.</source>
        <translation>La grabación se detuvo: %1

Lo grabado hasta entonces se guardó en %2.</translation>
    </message>
    <message>
        <source>The recording was stopped because less than %1 MB are free on the disk of the output folder.

The file %2 is saved.</source>
        <translation>La grabación se detuvo porque quedan menos de %1 MB libres en el disco de la carpeta de salida.

Se guardó el archivo %2.</translation>
    </message>
    <message>
        <source>%1 Recording</source>
        <extracomment>Window title while recording; %1 is the time recorded so far</extracomment>
        <translation>%1 Grabando</translation>
    </message>
    <message>
        <source>%1 Paused</source>
        <extracomment>Window title while the recording is paused; %1 is the time recorded so far</extracomment>
        <translation>%1 En pausa</translation>
    </message>
    <message>
        <source>Start Time: %1</source>
        <extracomment>Status bar: the time the recording started</extracomment>
        <translation>Hora de inicio: %1</translation>
    </message>
    <message>
        <source>Elapsed Time: %1</source>
        <extracomment>Status bar: how long the recording has run</extracomment>
        <translation>Tiempo transcurrido: %1</translation>
    </message>
    <message>
        <source>Can&apos;t capture image.</source>
        <translation>No se puede capturar la imagen.</translation>
    </message>
    <message>
        <source>Failed</source>
        <extracomment>File list, State column: the snapshot could not be saved</extracomment>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>No audio device is selected.</source>
        <translation>No hay ningún dispositivo de audio seleccionado.</translation>
    </message>
    <message>
        <source>No decoder for the camera&apos;s format.</source>
        <translation>No hay decodificador para el formato de la cámara.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>memoria insuficiente</translation>
    </message>
    <message>
        <source>A recording is already running.</source>
        <translation>Ya hay una grabación en curso.</translation>
    </message>
    <message>
        <source>The camera is not connected.</source>
        <translation>La cámara no está conectada.</translation>
    </message>
    <message>
        <source>%1 holds no MJPEG video.</source>
        <translation>%1 no contiene vídeo MJPEG.</translation>
    </message>
    <message>
        <source>The MJPEG stream holds no picture.</source>
        <translation>El flujo MJPEG no contiene ninguna imagen.</translation>
    </message>
    <message>
        <source>The video device was lost; the recording was stopped.</source>
        <translation>Se perdió el dispositivo de vídeo; la grabación se detuvo.</translation>
    </message>
    <message>
        <source>The video file could not be created.</source>
        <translation>No se pudo crear el archivo de vídeo.</translation>
    </message>
    <message>
        <source>Writing the video file failed; the recording was stopped.</source>
        <translation>Falló la escritura del archivo de vídeo; la grabación se detuvo.</translation>
    </message>
    <message>
        <source>The disk is full; the recording was stopped.</source>
        <translation>El disco está lleno; la grabación se detuvo.</translation>
    </message>
    <message>
        <source>The recording was stopped before its file was open.</source>
        <translation>La grabación se detuvo antes de abrir su archivo.</translation>
    </message>
    <message>
        <source>The %1 encoder %2 is not available.</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;, %2 the encoder&apos;s name</extracomment>
        <translation>El codificador de %1 %2 no está disponible.</translation>
    </message>
    <message>
        <source>The %1 encoder could not be opened: %2</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;</extracomment>
        <translation>No se pudo abrir el codificador de %1: %2</translation>
    </message>
    <message>
        <source>No picture size or frame rate to record.</source>
        <translation>No hay tamaño de imagen ni velocidad de fotogramas para grabar.</translation>
    </message>
    <message>
        <source>video</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>vídeo</translation>
    </message>
    <message>
        <source>The picture format conversion could not be set up.</source>
        <translation>No se pudo preparar la conversión del formato de imagen.</translation>
    </message>
    <message>
        <source>audio</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>audio</translation>
    </message>
    <message>
        <source>The audio conversion could not be set up: %1</source>
        <translation>No se pudo preparar la conversión del audio: %1</translation>
    </message>
    <message>
        <source>The file header could not be written: %1</source>
        <translation>No se pudo escribir la cabecera del archivo: %1</translation>
    </message>
    <message>
        <source>encoding</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>codificación</translation>
    </message>
    <message>
        <source>writing</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>escritura</translation>
    </message>
    <message>
        <source>preparing a picture</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>preparación de una imagen</translation>
    </message>
    <message>
        <source>converting the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>conversión del sonido</translation>
    </message>
    <message>
        <source>buffering the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>almacenamiento del sonido en búfer</translation>
    </message>
    <message>
        <source>preparing the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>preparación del sonido</translation>
    </message>
    <message>
        <source>reading the sound buffer</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>lectura del búfer de sonido</translation>
    </message>
    <message>
        <source>finishing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>finalización del archivo</translation>
    </message>
    <message>
        <source>closing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>cierre del archivo</translation>
    </message>
    <message>
        <source>These recordings were interrupted and have been repaired:
%1</source>
        <translation>Estas grabaciones se interrumpieron y se han reparado:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings cannot be read and were left as they are:
%1</source>
        <translation>Estas grabaciones interrumpidas no se pueden leer y se han dejado como estaban:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings could not be repaired now (not enough disk space or the disk refused the copy); they are left as they are and tried again at the next start:
%1</source>
        <translation>Estas grabaciones interrumpidas no se han podido reparar ahora (no hay espacio suficiente en el disco o el disco rechazó la copia); se dejan como están y se volverá a intentar en el próximo inicio:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings were changed by another program while they were being repaired; they are left as they are and tried again at the next start:
%1</source>
        <translation>Otro programa modificó estas grabaciones interrumpidas mientras se reparaban; se dejan como están y se volverá a intentar en el próximo inicio:
%1</translation>
    </message>
    <message>
        <source>These files are no longer the interrupted recordings that were written there (moved, replaced or linked); they were not repaired and are left as they are:
%1</source>
        <translation>Estos archivos ya no son las grabaciones interrumpidas que se escribieron ahí (se movieron, se reemplazaron o se enlazaron); no se repararon y se dejan como están:
%1</translation>
    </message>
    <message>
        <source>The test camera stopped delivering pictures.</source>
        <translation>La cámara de prueba dejó de enviar imágenes.</translation>
    </message>
    <message>
        <source>This FFmpeg has no video4linux2 input.</source>
        <translation>Este FFmpeg no tiene entrada video4linux2.</translation>
    </message>
    <message>
        <source>The camera delivers no video stream.</source>
        <translation>La cámara no envía ningún flujo de vídeo.</translation>
    </message>
    <message>
        <source>The camera stopped delivering pictures.</source>
        <translation>La cámara dejó de enviar imágenes.</translation>
    </message>
    <message>
        <source>The test camera is busy.</source>
        <translation>La cámara de prueba está ocupada.</translation>
    </message>
    <message>
        <source>AVI File</source>
        <translation>Archivo AVI</translation>
    </message>
    <message>
        <source>WMV File</source>
        <translation>Archivo WMV</translation>
    </message>
    <message>
        <source>MP4 File (H.264 + AAC)</source>
        <translation>Archivo MP4 (H.264 + AAC)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: AAC 128 kbit/s</source>
        <translation>Vídeo: H.264 (x264), audio: AAC 128 kbit/s</translation>
    </message>
    <message>
        <source>MKV File (H.264 + Opus)</source>
        <translation>Archivo MKV (H.264 + Opus)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: Opus 96 kbit/s</source>
        <translation>Vídeo: H.264 (x264), audio: Opus 96 kbit/s</translation>
    </message>
    <message>
        <source>%1 was saved in the fragments it was recorded in: it plays, but a web browser loads all of it before it starts. It could not be rewritten with its index at the front (%2).</source>
        <translation>%1 se guardó en los fragmentos en que se grabó: se reproduce, pero un navegador web lo carga entero antes de empezar. No se pudo reescribir con su índice al principio (%2).</translation>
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
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>%1 Images, %2 Videos</source>
        <extracomment>Status bar: how many pictures and videos the output folder holds</extracomment>
        <translation>%1 imágenes, %2 vídeos</translation>
    </message>
</context>
<context>
    <name>files::TFileCommands</name>
    <message>
        <source>Open Folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Open With...</source>
        <translation>Abrir con...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir archivo</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Mail to...</source>
        <translation>Enviar por correo...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>The file is recording.</source>
        <translation>El archivo se está grabando.</translation>
    </message>
    <message>
        <source>Wrong</source>
        <extracomment>Message box title: something went wrong</extracomment>
        <translation>Error</translation>
    </message>
    <message>
        <source>The file could not be moved to the trash; it is still there.

%1</source>
        <translation>No se pudo mover el archivo a la papelera; sigue en su sitio.

%1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ya existe.
¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>The file could not be saved as
%1</source>
        <translation>No se pudo guardar el archivo como
%1</translation>
    </message>
    <message>
        <source>Please choose directory</source>
        <translation>Elija una carpeta</translation>
    </message>
</context>
<context>
    <name>files::TFilesPanel</name>
    <message>
        <source>Files Manager</source>
        <translation>Administrador de archivos</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>File list button: change the list&apos;s view</extracomment>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Run</source>
        <extracomment>Button: open the selected file</extracomment>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Cambiar nombre...</translation>
    </message>
    <message>
        <source>Details</source>
        <extracomment>File list view with columns</extracomment>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <extracomment>File list view with pictures</extracomment>
        <translation>Miniaturas</translation>
    </message>
</context>
<context>
    <name>hotkeys</name>
    <message>
        <source>Record</source>
        <extracomment>Hotkey action (verb): start recording</extracomment>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Hotkey action (verb): stop recording</extracomment>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <extracomment>Hotkey action: pause or resume the recording</extracomment>
        <translation>Pausa/Reanudar</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <extracomment>Hotkey action: take a still picture</extracomment>
        <translation>Instantánea</translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation>Tecla de acceso rápido %1</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Aviso</translation>
    </message>
    <message>
        <source>%1 Key: %2</source>
        <translation>Tecla %1: %2</translation>
    </message>
    <message>
        <source>These hotkeys name a key this keyboard doesn&apos;t have:
</source>
        <translation>Estas teclas de acceso rápido indican una tecla que este teclado no tiene:
</translation>
    </message>
    <message>
        <source>

Please choose other keys in Keyboard Settings.</source>
        <translation>

Elija otras teclas en Ajustes de teclado.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, so they work only while the window of an X11 program has the focus.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>El escritorio no permitió las teclas de acceso rápido globales de %1, así que solo funcionan mientras la ventana de un programa X11 tiene el foco.

El programa volverá a pedirlas al escritorio en el próximo inicio.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, and there is no X server to take them from: the hotkeys don&apos;t work in this session.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>El escritorio no permitió las teclas de acceso rápido globales de %1 y no hay ningún servidor X del que tomarlas: las teclas de acceso rápido no funcionan en esta sesión.

El programa volverá a pedirlas al escritorio en el próximo inicio.</translation>
    </message>
</context>
<context>
    <name>ini</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; no es un número entero válido</translation>
    </message>
</context>
<context>
    <name>schedule</name>
    <message>
        <source>1 Minute</source>
        <translation>1 minuto</translation>
    </message>
    <message>
        <source>2 Minutes</source>
        <translation>2 minutos</translation>
    </message>
    <message>
        <source>5 Minutes</source>
        <translation>5 minutos</translation>
    </message>
    <message>
        <source>10 Minutes</source>
        <translation>10 minutos</translation>
    </message>
    <message>
        <source>15 Minutes</source>
        <translation>15 minutos</translation>
    </message>
    <message>
        <source>20 Minutes</source>
        <translation>20 minutos</translation>
    </message>
    <message>
        <source>30 Minutes</source>
        <translation>30 minutos</translation>
    </message>
    <message>
        <source>45 Minutes</source>
        <translation>45 minutos</translation>
    </message>
    <message>
        <source>1 Hour</source>
        <translation>1 hora</translation>
    </message>
    <message>
        <source>2 Hours</source>
        <translation>2 horas</translation>
    </message>
    <message>
        <source>3 Hours</source>
        <translation>3 horas</translation>
    </message>
    <message>
        <source>4 Hours</source>
        <translation>4 horas</translation>
    </message>
</context>
<context>
    <name>toolbar</name>
    <message>
        <source>Snapshot</source>
        <extracomment>Toolbar caption of the snapshot command: a short word, the toolbar has little room</extracomment>
        <translation>Captura</translation>
    </message>
    <message>
        <source> Settings  </source>
        <extracomment>Toolbar caption of the settings command; the blanks are part of the toolbar&apos;s look</extracomment>
        <translation> Ajustes  </translation>
    </message>
    <message>
        <source>Keybord</source>
        <extracomment>Toolbar caption of the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Toolbar caption: the dialog that sets when a recording starts and stops</extracomment>
        <translation>Horario</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>Font</source>
        <extracomment>Window title of the font and colour dialog</extracomment>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <extracomment>Label of the colour swatch in the font dialog; the accelerator must not clash with the font dialog&apos;s own</extracomment>
        <translation>&amp;Color:</translation>
    </message>
</context>
<context>
    <name>watermark</name>
    <message>
        <source>The watermark is too large to be drawn (%1 x %2 pixels).</source>
        <translation>La marca de agua es demasiado grande para dibujarla (%1 x %2 píxeles).</translation>
    </message>
    <message>
        <source>Not enough memory to draw the watermark.</source>
        <translation>No hay memoria suficiente para dibujar la marca de agua.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>No se puede escribir en %1</translation>
    </message>
    <message>
        <source>The watermark cannot be drawn on a picture of %1 x %2 pixels.</source>
        <translation>La marca de agua no se puede dibujar en una imagen de %1 x %2 píxeles.</translation>
    </message>
</context>
</TS>
