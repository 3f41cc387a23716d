<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Sobre</translation>
    </message>
    <message>
        <source>Version</source>
        <extracomment>About box: the caption before the version number</extracomment>
        <translation>Versão</translation>
    </message>
    <message>
        <source>Capture webcam video to AVI and WMV files</source>
        <translation>Grave vídeo da webcam em arquivos AVI e WMV</translation>
    </message>
    <message>
        <source>Copyright © 2014 Vantorel. All rights reserved.</source>
        <translation>Copyright © 2014 Vantorel. Todos os direitos reservados.</translation>
    </message>
</context>
<context>
    <name>TCheckUpdateForm</name>
    <message>
        <source>Checking for New Updates</source>
        <translation>Procurando atualizações</translation>
    </message>
    <message>
        <source>Check error, Please check your network connection.</source>
        <translation>Erro na verificação. Verifique sua conexão de rede.</translation>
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
        <translation>Verificar atualizações</translation>
    </message>
    <message>
        <source>Current Version:</source>
        <translation>Versão atual:</translation>
    </message>
    <message>
        <source>Lastest Version:</source>
        <translation>Última versão:</translation>
    </message>
    <message>
        <source>View Version History</source>
        <translation>Ver histórico de versões</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>A new version is available.
Please go to the following link and download the latest version!</source>
        <translation>Uma nova versão está disponível.
Acesse o link abaixo e baixe a versão mais recente!</translation>
    </message>
    <message>
        <source>View the New Version</source>
        <translation>Ver a nova versão</translation>
    </message>
    <message>
        <source>You are running the latest version.</source>
        <translation>Você já está usando a versão mais recente.</translation>
    </message>
</context>
<context>
    <name>TCloseAskForm</name>
    <message>
        <source>Close</source>
        <extracomment>Window title: what closing the main window does</extracomment>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Minimizar para a bandeja</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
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
        <translation>Clique aqui para mostrar
a janela do %1</translation>
    </message>
    <message>
        <source>The webcam is recording video now.

Do you want to Stop it?</source>
        <translation>A webcam está gravando vídeo agora.

Deseja parar a gravação?</translation>
    </message>
    <message>
        <source>Schedule is running.

Do you want to stop it and Exit now?</source>
        <translation>O agendamento está ativo.

Deseja pará-lo e sair agora?</translation>
    </message>
    <message>
        <source>Device is lost.

Please Check your Webcam.</source>
        <translation>O dispositivo foi perdido.

Verifique sua webcam.</translation>
    </message>
    <message>
        <source>The sound source was lost (%1). The recording goes on without sound.</source>
        <translation>A fonte de som foi perdida (%1). A gravação continua sem som.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Pausado</translation>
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
        <translation>Não conectada</translation>
    </message>
</context>
<context>
    <name>TKeyOptionForm</name>
    <message>
        <source>Keyboard Option</source>
        <extracomment>Window title: the hotkeys dialog</extracomment>
        <translation>Opções de teclado</translation>
    </message>
    <message>
        <source>Delete</source>
        <extracomment>Button: clear this hotkey</extracomment>
        <translation>Limpar</translation>
    </message>
    <message>
        <source>Default</source>
        <extracomment>Button: set this hotkey back to its default key</extracomment>
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Record Key</source>
        <extracomment>Hotkey that starts a recording</extracomment>
        <translation>Tecla Gravar</translation>
    </message>
    <message>
        <source>Pause/Resume Key</source>
        <translation>Tecla Pausar/Continuar</translation>
    </message>
    <message>
        <source>Stop Key</source>
        <translation>Tecla Parar</translation>
    </message>
    <message>
        <source>Snapshot Key</source>
        <extracomment>Hotkey that takes a snapshot</extracomment>
        <translation>Tecla Captura</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Record Key = Pause/Resume Key!

Please use different key</source>
        <translation>Tecla Gravar = Tecla Pausar/Continuar!

Use uma tecla diferente</translation>
    </message>
    <message>
        <source>Record Key = Stop Key!

Please use different key</source>
        <translation>Tecla Gravar = Tecla Parar!

Use uma tecla diferente</translation>
    </message>
    <message>
        <source>Pause/Resume Key = Stop Key!

Please use different key</source>
        <translation>Tecla Pausar/Continuar = Tecla Parar!

Use uma tecla diferente</translation>
    </message>
</context>
<context>
    <name>TMainWindowLayout</name>
    <message>
        <source>Schedule</source>
        <extracomment>Schedule Panel: shows when the scheduled recording starts and stops</extracomment>
        <translation>Agendamento</translation>
    </message>
    <message>
        <source>Now</source>
        <extracomment>Schedule panel: the current time follows</extracomment>
        <translation>Agora</translation>
    </message>
    <message>
        <source>Start</source>
        <extracomment>Schedule panel: the time the scheduled recording starts follows</extracomment>
        <translation>Início</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Schedule panel: the time the scheduled recording stops follows</extracomment>
        <translation>Fim</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Áudio</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Sem som</translation>
    </message>
    <message>
        <source>Record</source>
        <extracomment>Check box: whether the recording has sound</extracomment>
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Output Folder:</source>
        <translation>Pasta de saída:</translation>
    </message>
    <message>
        <source>Choose the output folder</source>
        <translation>Escolher a pasta de saída</translation>
    </message>
    <message>
        <source>Open the output folder</source>
        <translation>Abrir a pasta de saída</translation>
    </message>
    <message>
        <source>Webcam recorder</source>
        <extracomment>The picture shown while no camera is connected: what the program is</extracomment>
        <translation>Gravador de webcam</translation>
    </message>
    <message>
        <source>Press Connect to start the webcam</source>
        <extracomment>The picture shown while no camera is connected; &quot;Connect&quot; is the command of that name. Keep it short: about 35 characters fit in its frame</extracomment>
        <translation>Clique em Conectar para começar</translation>
    </message>
    <message>
        <source>Product menu</source>
        <translation>Menu do produto</translation>
    </message>
    <message>
        <source>Show the schedule panel</source>
        <translation>Mostrar o painel de agendamento</translation>
    </message>
    <message>
        <source>Close the schedule panel</source>
        <translation>Fechar o painel de agendamento</translation>
    </message>
    <message>
        <source>Show the audio panel</source>
        <translation>Mostrar o painel de áudio</translation>
    </message>
    <message>
        <source>Close the audio panel</source>
        <translation>Fechar o painel de áudio</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Nível do som</translation>
    </message>
    <message>
        <source>Output folder</source>
        <translation>Pasta de saída</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opções</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aj&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Submit Question or Bug...</source>
        <translation>&amp;Enviar pergunta ou erro...</translation>
    </message>
    <message>
        <source>Product &amp;Page</source>
        <translation>&amp;Página do produto</translation>
    </message>
    <message>
        <source>&amp;Check Update...</source>
        <translation>&amp;Verificar atualizações...</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Sobre...</translation>
    </message>
    <message>
        <source>Show &amp;Window</source>
        <translation>Mostrar &amp;janela</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Abrir pasta</translation>
    </message>
</context>
<context>
    <name>TMarkForm</name>
    <message>
        <source>Water Mark</source>
        <extracomment>Window title: the watermark dialog (a text, picture or frame drawn into the video)</extracomment>
        <translation>Marca d&apos;água</translation>
    </message>
    <message>
        <source>Add Water Mark to video</source>
        <translation>Adicionar marca d&apos;água ao vídeo</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Button: set the watermark back to its defaults</extracomment>
        <translation>Redefinir</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Position</source>
        <extracomment>Group box: where the watermark is placed</extracomment>
        <translation>Posição</translation>
    </message>
    <message>
        <source>X Step:</source>
        <extracomment>Horizontal distance between tiled watermarks</extracomment>
        <translation>Passo X:</translation>
    </message>
    <message>
        <source>Y Step:</source>
        <extracomment>Vertical distance between tiled watermarks</extracomment>
        <translation>Passo Y:</translation>
    </message>
    <message>
        <source>Single</source>
        <extracomment>Watermark placed once</extracomment>
        <translation>Única</translation>
    </message>
    <message>
        <source>Tile</source>
        <extracomment>Watermark repeated over the picture</extracomment>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>Text</source>
        <extracomment>Check box: the watermark&apos;s text part</extracomment>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Font</source>
        <extracomment>Tooltip</extracomment>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>Font Name</source>
        <translation>Nome da fonte</translation>
    </message>
    <message>
        <source>Select font name</source>
        <translation>Selecionar a fonte</translation>
    </message>
    <message>
        <source>Font Size</source>
        <translation>Tamanho da fonte</translation>
    </message>
    <message>
        <source>Select font size</source>
        <translation>Selecionar o tamanho da fonte</translation>
    </message>
    <message>
        <source>Select char color</source>
        <extracomment>Tooltip: the text&apos;s colour</extracomment>
        <translation>Selecionar a cor do texto</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrito</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Itálico</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Sublinhado</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Alinhar à esquerda</translation>
    </message>
    <message>
        <source>Centre</source>
        <extracomment>Align centre</extracomment>
        <translation>Centralizar</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Alinhar à direita</translation>
    </message>
    <message>
        <source>Opacity:</source>
        <translation>Opacidade:</translation>
    </message>
    <message>
        <source>Appears:</source>
        <extracomment>Where the text appears next to the watermark&apos;s picture</extracomment>
        <translation>Aparece:</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Esquerda</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Acima</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Direita</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abaixo</translation>
    </message>
    <message>
        <source>Image</source>
        <extracomment>Check box: the watermark&apos;s picture part</extracomment>
        <translation>Imagem</translation>
    </message>
    <message>
        <source>Open</source>
        <extracomment>Button: choose a picture file</extracomment>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Tamanho:</translation>
    </message>
    <message>
        <source>Frame</source>
        <extracomment>Check box: a frame around the watermark</extracomment>
        <translation>Moldura</translation>
    </message>
    <message>
        <source>Border colour</source>
        <translation>Cor da borda</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Cor de fundo</translation>
    </message>
    <message>
        <source>Border Size:</source>
        <translation>Largura da borda:</translation>
    </message>
    <message>
        <source>Background:</source>
        <translation>Fundo:</translation>
    </message>
    <message>
        <source>一般图像文件 (%1)</source>
        <extracomment>Open dialog filter: all picture files (%1 is the list of patterns)</extracomment>
        <translation>Arquivos de imagem (%1)</translation>
    </message>
    <message>
        <source>所有文件 (*.*)</source>
        <extracomment>Open dialog filter: all files</extracomment>
        <translation>Todos os arquivos (*.*)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a picture that can be read.</source>
        <translation>&apos;%1&apos; não é uma imagem que possa ser lida.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Em cima à esquerda</translation>
    </message>
    <message>
        <source>Top centre</source>
        <translation>Em cima no centro</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Em cima à direita</translation>
    </message>
    <message>
        <source>Middle left</source>
        <translation>No meio à esquerda</translation>
    </message>
    <message>
        <source>Middle right</source>
        <translation>No meio à direita</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Embaixo à esquerda</translation>
    </message>
    <message>
        <source>Bottom centre</source>
        <translation>Embaixo no centro</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Embaixo à direita</translation>
    </message>
    <message>
        <source>Font name</source>
        <translation>Nome da fonte</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamanho da fonte</translation>
    </message>
    <message>
        <source>Text colour</source>
        <translation>Cor do texto</translation>
    </message>
    <message>
        <source>Watermark text</source>
        <translation>Texto da marca d&apos;água</translation>
    </message>
    <message>
        <source>Text opacity</source>
        <translation>Opacidade do texto</translation>
    </message>
    <message>
        <source>Appears</source>
        <translation>Aparece</translation>
    </message>
    <message>
        <source>Image file</source>
        <translation>Arquivo de imagem</translation>
    </message>
    <message>
        <source>Open an image</source>
        <translation>Abrir uma imagem</translation>
    </message>
    <message>
        <source>Image size</source>
        <translation>Tamanho da imagem</translation>
    </message>
    <message>
        <source>Image opacity</source>
        <translation>Opacidade da imagem</translation>
    </message>
    <message>
        <source>Border size</source>
        <translation>Largura da borda</translation>
    </message>
    <message>
        <source>Frame opacity</source>
        <translation>Opacidade da moldura</translation>
    </message>
    <message>
        <source>X step</source>
        <translation>Passo X</translation>
    </message>
    <message>
        <source>Y step</source>
        <translation>Passo Y</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Pré-visualização</translation>
    </message>
</context>
<context>
    <name>TOpenFileForm</name>
    <message>
        <source>Save Completed</source>
        <extracomment>Notice shown when a recording or snapshot was saved</extracomment>
        <translation>Salvamento concluído</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>Button of the save notice that closes it (it shows a cross)</extracomment>
        <translation>Fechar</translation>
    </message>
</context>
<context>
    <name>TScheduleForm</name>
    <message>
        <source>Schedule</source>
        <extracomment>Window title: when recordings start and stop</extracomment>
        <translation>Agendamento</translation>
    </message>
    <message>
        <source>Set Recording Start</source>
        <translation>Início da gravação</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Set Recording Stop</source>
        <translation>Fim da gravação</translation>
    </message>
    <message>
        <source>Set Stop Time</source>
        <extracomment>Button: set the stop time from the start time and the chosen duration</extracomment>
        <translation>Definir fim</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Start date</source>
        <translation>Data de início</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Hora de início</translation>
    </message>
    <message>
        <source>Stop date</source>
        <translation>Data de término</translation>
    </message>
    <message>
        <source>Stop time</source>
        <translation>Hora de término</translation>
    </message>
    <message>
        <source>Recording length</source>
        <extracomment>For a screen reader: what the list beside &quot;Set Stop Time&quot; chooses</extracomment>
        <translation>Duração da gravação</translation>
    </message>
</context>
<context>
    <name>TSettingForm</name>
    <message>
        <source>Settings</source>
        <translation>Configurações</translation>
    </message>
    <message>
        <source>General</source>
        <extracomment>Settings tab</extracomment>
        <translation>Geral</translation>
    </message>
    <message>
        <source>Video</source>
        <extracomment>Settings tab</extracomment>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Audio</source>
        <extracomment>Settings tab</extracomment>
        <translation>Áudio</translation>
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
        <translation>Padrão</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fechar</translation>
    </message>
    <message>
        <source>Auto Start when the desktop session starts</source>
        <translation>Iniciar automaticamente com a sessão da área de trabalho</translation>
    </message>
    <message>
        <source>Auto connect when program running</source>
        <translation>Conectar automaticamente ao abrir o programa</translation>
    </message>
    <message>
        <source>Play Sound after capture</source>
        <translation>Tocar um som após a captura</translation>
    </message>
    <message>
        <source>Check new update at startup</source>
        <translation>Verificar atualizações ao iniciar</translation>
    </message>
    <message>
        <source>Show message when the save completed</source>
        <translation>Mostrar mensagem ao concluir o salvamento</translation>
    </message>
    <message>
        <source>Minimize to the tray on close</source>
        <translation>Minimizar para a bandeja ao fechar</translation>
    </message>
    <message>
        <source>On window close</source>
        <translation>Ao fechar a janela</translation>
    </message>
    <message>
        <source>Minimize to Tray</source>
        <translation>Minimizar para a bandeja</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Sair</translation>
    </message>
    <message>
        <source>Don&apos;t show it again</source>
        <translation>Não mostrar novamente</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Atualizar</translation>
    </message>
    <message>
        <source> Video and Audio Compression </source>
        <extracomment>Group box title; the blanks around it are part of the look</extracomment>
        <translation> Compressão de vídeo e áudio </translation>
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
        <translation>Gravar áudio</translation>
    </message>
    <message>
        <source>Recommend (44100 Hz, 16-bit Stereo)</source>
        <translation>Recomendado (44100 Hz, 16 bits, estéreo)</translation>
    </message>
    <message>
        <source>Mute</source>
        <extracomment>Tooltip: silence the sound input</extracomment>
        <translation>Sem som</translation>
    </message>
    <message>
        <source>H.264 quality settings</source>
        <translation>Configurações de qualidade H.264</translation>
    </message>
    <message>
        <source>Frame Rate</source>
        <translation>Quadros/s</translation>
    </message>
    <message>
        <source>Sound level</source>
        <translation>Nível do som</translation>
    </message>
    <message>
        <source>Settings pages</source>
        <translation>Páginas de configurações</translation>
    </message>
    <message>
        <source>&amp;Webcam Device</source>
        <extracomment>Group box title; &amp; marks the key that moves the focus to its list</extracomment>
        <translation>&amp;Webcam</translation>
    </message>
    <message>
        <source>&amp;Output Format:</source>
        <translation>&amp;Formato de saída:</translation>
    </message>
    <message>
        <source>&amp;Frame Rate:</source>
        <translation>&amp;Quadros/s:</translation>
    </message>
    <message>
        <source>Video &amp;Size:</source>
        <translation>&amp;Tamanho do vídeo:</translation>
    </message>
    <message>
        <source>&amp;Video Compressor:</source>
        <translation>Compressor de &amp;vídeo:</translation>
    </message>
    <message>
        <source>&amp;Audio Compressor:</source>
        <translation>Compressor de á&amp;udio:</translation>
    </message>
    <message>
        <source>Audio &amp;Device:</source>
        <translation>&amp;Dispositivo de áudio:</translation>
    </message>
    <message>
        <source>Audio &amp;Input:</source>
        <translation>&amp;Entrada de áudio:</translation>
    </message>
    <message>
        <source>Audio &amp;Format:</source>
        <translation>&amp;Formato de áudio:</translation>
    </message>
    <message>
        <source>&amp;Balance:</source>
        <translation>&amp;Balanço:</translation>
    </message>
    <message>
        <source>&amp;Volume:</source>
        <translation>&amp;Volume:</translation>
    </message>
</context>
<context>
    <name>TVideoGrabber</name>
    <message>
        <source>No video device is selected.</source>
        <translation>Nenhum dispositivo de vídeo selecionado.</translation>
    </message>
    <message>
        <source>Video Device</source>
        <translation>Dispositivo de vídeo</translation>
    </message>
    <message>
        <source>The test camera has no adjustable settings.</source>
        <translation>A câmera de teste não tem configurações ajustáveis.</translation>
    </message>
    <message>
        <source>%1 reports no adjustable settings.</source>
        <translation>%1 não informa configurações ajustáveis.</translation>
    </message>
    <message>
        <source>Stream Format</source>
        <translation>Formato do fluxo</translation>
    </message>
    <message>
        <source>Output size</source>
        <translation>Tamanho de saída</translation>
    </message>
    <message>
        <source>Frame rate</source>
        <translation>Quadros/s</translation>
    </message>
    <message>
        <source>This encoder has no settings.</source>
        <translation>Este codificador não tem configurações.</translation>
    </message>
    <message>
        <source> kbit/s</source>
        <translation> kbit/s</translation>
    </message>
    <message>
        <source>Bit rate</source>
        <translation>Taxa de bits</translation>
    </message>
    <message>
        <source>Quality (1 = best, 31 = smallest)</source>
        <translation>Qualidade (1 = melhor, 31 = menor)</translation>
    </message>
    <message>
        <source>No file name, or a recording is running.</source>
        <translation>Sem nome de arquivo, ou uma gravação está em andamento.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>A pasta %1 não existe.</translation>
    </message>
    <message>
        <source>The recording was stopped before the camera ran.</source>
        <translation>A gravação foi parada antes de a câmera começar.</translation>
    </message>
    <message>
        <source>H.264 (x264)</source>
        <translation>H.264 (x264)</translation>
    </message>
    <message>
        <source>Quality (0 = lossless, 51 = smallest; %1 recommended)</source>
        <translation>Qualidade (0 = sem perdas, 51 = menor arquivo; %1 recomendado)</translation>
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
        <translation>&amp;Gravar</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <extracomment>Command (verb): pause the running recording</extracomment>
        <translation>&amp;Pausar</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <extracomment>Command (verb): stop the running recording</extracomment>
        <translation>Pa&amp;rar</translation>
    </message>
    <message>
        <source>S&amp;napshot</source>
        <extracomment>Command: take a still picture from the camera</extracomment>
        <translation>Cap&amp;tura</translation>
    </message>
    <message>
        <source>&amp;General Settings...</source>
        <translation>Configurações &amp;gerais...</translation>
    </message>
    <message>
        <source>&amp;Adjust Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture settings (brightness, contrast...)</extracomment>
        <translation>&amp;Ajustes de imagem...</translation>
    </message>
    <message>
        <source>S&amp;ize Settings...</source>
        <extracomment>Menu item: the camera&apos;s picture size and frame rate</extracomment>
        <translation>Configurações de &amp;tamanho...</translation>
    </message>
    <message>
        <source>&amp;Keybord Settings...</source>
        <extracomment>Menu item: the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>Configurações de te&amp;clado...</translation>
    </message>
    <message>
        <source>Sc&amp;hedule Settings...</source>
        <extracomment>Menu item: the dialog that sets when a recording starts and stops</extracomment>
        <translation>Configurações de a&amp;gendamento...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <extracomment>Command: end the program</extracomment>
        <translation>&amp;Sair</translation>
    </message>
    <message>
        <source>&amp;Unlink</source>
        <extracomment>Command: close the camera</extracomment>
        <translation>&amp;Desligar</translation>
    </message>
    <message>
        <source>&amp;Resume</source>
        <extracomment>Command (verb): go on with the paused recording</extracomment>
        <translation>Contin&amp;uar</translation>
    </message>
</context>
<context>
    <name>audio</name>
    <message>
        <source>Cannot start the sound server connection.</source>
        <translation>Não é possível iniciar a conexão com o servidor de som.</translation>
    </message>
    <message>
        <source>No sound server answers (%1).</source>
        <translation>Nenhum servidor de som responde (%1).</translation>
    </message>
    <message>
        <source>Cannot record in the format %1.</source>
        <translation>Não é possível gravar no formato %1.</translation>
    </message>
    <message>
        <source>Cannot record from &quot;%1&quot; (%2).</source>
        <translation>Não é possível gravar de &quot;%1&quot; (%2).</translation>
    </message>
    <message>
        <source>The connection to the sound server was lost.</source>
        <translation>A conexão com o servidor de som foi perdida.</translation>
    </message>
    <message>
        <source>The audio device was removed.</source>
        <translation>O dispositivo de áudio foi removido.</translation>
    </message>
    <message>
        <source>The audio format %1 is not supported.</source>
        <translation>O formato de áudio %1 não é suportado.</translation>
    </message>
    <message>
        <source>Nothing receives the recorded sound.</source>
        <translation>Nada recebe o som gravado.</translation>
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
        <translation>%1 canais</translation>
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
        <translation>Nenhuma webcam encontrada</translation>
    </message>
    <message>
        <source>Can&apos;t connect WebCam</source>
        <translation>Não é possível conectar a webcam</translation>
    </message>
</context>
<context>
    <name>capture::RecordingSession</name>
    <message>
        <source>Record</source>
        <extracomment>File list, State column: this file is being recorded now</extracomment>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>Done</source>
        <extracomment>File list, State column: this recording is finished and saved</extracomment>
        <translation>Concluído</translation>
    </message>
    <message>
        <source>Less than %1 MB are free on the disk of the output folder %2.

Free some space or choose another output folder to record.</source>
        <translation>Há menos de %1 MB livres no disco da pasta de saída %2.

Libere espaço ou escolha outra pasta de saída para gravar.</translation>
    </message>
    <message>
        <source>Can&apos;t Recording Video File</source>
        <translation>Não é possível gravar o arquivo de vídeo</translation>
    </message>
    <message>
        <source>Recording</source>
        <extracomment>File list, Size column of the file being recorded</extracomment>
        <translation>Gravando</translation>
    </message>
    <message>
        <source>%1 Video</source>
        <extracomment>File list, Type column: %1 is the picture size (&quot;640 x 480&quot;)</extracomment>
        <translation>Vídeo %1</translation>
    </message>
    <message>
        <source>%1 - Stop</source>
        <extracomment>Window title after a recording stopped; %1 is the program&apos;s name</extracomment>
        <translation>%1 - Parado</translation>
    </message>
    <message>
        <source>The recording was stopped: %1

What was recorded until then is saved in %2.</source>
        <translation>A gravação foi parada: %1

O que foi gravado até então está salvo em %2.</translation>
    </message>
    <message>
        <source>The recording was stopped because less than %1 MB are free on the disk of the output folder.

The file %2 is saved.</source>
        <translation>A gravação foi parada porque há menos de %1 MB livres no disco da pasta de saída.

O arquivo %2 foi salvo.</translation>
    </message>
    <message>
        <source>%1 Recording</source>
        <extracomment>Window title while recording; %1 is the time recorded so far</extracomment>
        <translation>%1 Gravando</translation>
    </message>
    <message>
        <source>%1 Paused</source>
        <extracomment>Window title while the recording is paused; %1 is the time recorded so far</extracomment>
        <translation>%1 Pausado</translation>
    </message>
    <message>
        <source>Start Time: %1</source>
        <extracomment>Status bar: the time the recording started</extracomment>
        <translation>Início: %1</translation>
    </message>
    <message>
        <source>Elapsed Time: %1</source>
        <extracomment>Status bar: how long the recording has run</extracomment>
        <translation>Tempo decorrido: %1</translation>
    </message>
    <message>
        <source>Can&apos;t capture image.</source>
        <translation>Não é possível capturar a imagem.</translation>
    </message>
    <message>
        <source>Failed</source>
        <extracomment>File list, State column: the snapshot could not be saved</extracomment>
        <translation>Falhou</translation>
    </message>
</context>
<context>
    <name>engine</name>
    <message>
        <source>No audio device is selected.</source>
        <translation>Nenhum dispositivo de áudio selecionado.</translation>
    </message>
    <message>
        <source>No decoder for the camera&apos;s format.</source>
        <translation>Não há decodificador para o formato da câmera.</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>memória insuficiente</translation>
    </message>
    <message>
        <source>A recording is already running.</source>
        <translation>Uma gravação já está em andamento.</translation>
    </message>
    <message>
        <source>The camera is not connected.</source>
        <translation>A câmera não está conectada.</translation>
    </message>
    <message>
        <source>%1 holds no MJPEG video.</source>
        <translation>%1 não contém vídeo MJPEG.</translation>
    </message>
    <message>
        <source>The MJPEG stream holds no picture.</source>
        <translation>O fluxo MJPEG não contém nenhuma imagem.</translation>
    </message>
    <message>
        <source>The video device was lost; the recording was stopped.</source>
        <translation>O dispositivo de vídeo foi perdido; a gravação foi parada.</translation>
    </message>
    <message>
        <source>The video file could not be created.</source>
        <translation>Não foi possível criar o arquivo de vídeo.</translation>
    </message>
    <message>
        <source>Writing the video file failed; the recording was stopped.</source>
        <translation>Falha ao gravar o arquivo de vídeo; a gravação foi parada.</translation>
    </message>
    <message>
        <source>The disk is full; the recording was stopped.</source>
        <translation>O disco está cheio; a gravação foi parada.</translation>
    </message>
    <message>
        <source>The recording was stopped before its file was open.</source>
        <translation>A gravação foi parada antes de seu arquivo ser aberto.</translation>
    </message>
    <message>
        <source>The %1 encoder %2 is not available.</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;, %2 the encoder&apos;s name</extracomment>
        <translation>O codificador de %1 %2 não está disponível.</translation>
    </message>
    <message>
        <source>The %1 encoder could not be opened: %2</source>
        <extracomment>%1 is &quot;video&quot; or &quot;audio&quot;</extracomment>
        <translation>Não foi possível abrir o codificador de %1: %2</translation>
    </message>
    <message>
        <source>No picture size or frame rate to record.</source>
        <translation>Não há tamanho de imagem nem taxa de quadros para gravar.</translation>
    </message>
    <message>
        <source>video</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>vídeo</translation>
    </message>
    <message>
        <source>The picture format conversion could not be set up.</source>
        <translation>Não foi possível preparar a conversão do formato de imagem.</translation>
    </message>
    <message>
        <source>audio</source>
        <extracomment>Kind of encoder: the %1 of &quot;The %1 encoder...&quot;</extracomment>
        <translation>áudio</translation>
    </message>
    <message>
        <source>The audio conversion could not be set up: %1</source>
        <translation>Não foi possível preparar a conversão de áudio: %1</translation>
    </message>
    <message>
        <source>The file header could not be written: %1</source>
        <translation>Não foi possível escrever o cabeçalho do arquivo: %1</translation>
    </message>
    <message>
        <source>encoding</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>codificação</translation>
    </message>
    <message>
        <source>writing</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>escrita</translation>
    </message>
    <message>
        <source>preparing a picture</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>preparação de uma imagem</translation>
    </message>
    <message>
        <source>converting the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>conversão do som</translation>
    </message>
    <message>
        <source>buffering the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>armazenamento do som em buffer</translation>
    </message>
    <message>
        <source>preparing the sound</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>preparação do som</translation>
    </message>
    <message>
        <source>reading the sound buffer</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>leitura do buffer de som</translation>
    </message>
    <message>
        <source>finishing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>finalização do arquivo</translation>
    </message>
    <message>
        <source>closing the file</source>
        <extracomment>What failed, followed by the reason</extracomment>
        <translation>fechamento do arquivo</translation>
    </message>
    <message>
        <source>These recordings were interrupted and have been repaired:
%1</source>
        <translation>Estas gravações foram interrompidas e foram reparadas:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings cannot be read and were left as they are:
%1</source>
        <translation>Estas gravações interrompidas não podem ser lidas e foram deixadas como estão:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings could not be repaired now (not enough disk space or the disk refused the copy); they are left as they are and tried again at the next start:
%1</source>
        <translation>Estas gravações interrompidas não puderam ser reparadas agora (espaço em disco insuficiente ou o disco recusou a cópia); elas foram deixadas como estão e serão tentadas novamente na próxima inicialização:
%1</translation>
    </message>
    <message>
        <source>These interrupted recordings were changed by another program while they were being repaired; they are left as they are and tried again at the next start:
%1</source>
        <translation>Estas gravações interrompidas foram alteradas por outro programa enquanto eram reparadas; elas foram deixadas como estão e serão tentadas novamente na próxima inicialização:
%1</translation>
    </message>
    <message>
        <source>These files are no longer the interrupted recordings that were written there (moved, replaced or linked); they were not repaired and are left as they are:
%1</source>
        <translation>Estes arquivos não são mais as gravações interrompidas que foram escritas ali (movidos, substituídos ou vinculados); não foram reparados e foram deixados como estão:
%1</translation>
    </message>
    <message>
        <source>The test camera stopped delivering pictures.</source>
        <translation>A câmera de teste parou de enviar imagens.</translation>
    </message>
    <message>
        <source>This FFmpeg has no video4linux2 input.</source>
        <translation>Este FFmpeg não tem entrada video4linux2.</translation>
    </message>
    <message>
        <source>The camera delivers no video stream.</source>
        <translation>A câmera não envia nenhum fluxo de vídeo.</translation>
    </message>
    <message>
        <source>The camera stopped delivering pictures.</source>
        <translation>A câmera parou de enviar imagens.</translation>
    </message>
    <message>
        <source>The test camera is busy.</source>
        <translation>A câmera de teste está ocupada.</translation>
    </message>
    <message>
        <source>AVI File</source>
        <translation>Arquivo AVI</translation>
    </message>
    <message>
        <source>WMV File</source>
        <translation>Arquivo WMV</translation>
    </message>
    <message>
        <source>MP4 File (H.264 + AAC)</source>
        <translation>Arquivo MP4 (H.264 + AAC)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: AAC 128 kbit/s</source>
        <translation>Vídeo: H.264 (x264), áudio: AAC 128 kbit/s</translation>
    </message>
    <message>
        <source>MKV File (H.264 + Opus)</source>
        <translation>Arquivo MKV (H.264 + Opus)</translation>
    </message>
    <message>
        <source>Video: H.264 (x264), Audio: Opus 96 kbit/s</source>
        <translation>Vídeo: H.264 (x264), áudio: Opus 96 kbit/s</translation>
    </message>
    <message>
        <source>%1 was saved in the fragments it was recorded in: it plays, but a web browser loads all of it before it starts. It could not be rewritten with its index at the front (%2).</source>
        <translation>%1 foi salvo nos fragmentos em que foi gravado: ele é reproduzido, mas um navegador web o carrega inteiro antes de começar. Não foi possível regravá-lo com o índice no início (%2).</translation>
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
        <translation>Nome</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamanho</translation>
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
        <translation>%1 imagens, %2 vídeos</translation>
    </message>
</context>
<context>
    <name>files::TFileCommands</name>
    <message>
        <source>Open Folder</source>
        <translation>Abrir pasta</translation>
    </message>
    <message>
        <source>Open With...</source>
        <translation>Abrir com...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Abrir arquivo</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Mail to...</source>
        <translation>Enviar por e-mail...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>The file is recording.</source>
        <translation>O arquivo está sendo gravado.</translation>
    </message>
    <message>
        <source>Wrong</source>
        <extracomment>Message box title: something went wrong</extracomment>
        <translation>Erro</translation>
    </message>
    <message>
        <source>The file could not be moved to the trash; it is still there.

%1</source>
        <translation>Não foi possível mover o arquivo para a lixeira; ele continua lá.

%1</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Salvar como</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 já existe.
Deseja substituí-lo?</translation>
    </message>
    <message>
        <source>The file could not be saved as
%1</source>
        <translation>Não foi possível salvar o arquivo como
%1</translation>
    </message>
    <message>
        <source>Please choose directory</source>
        <translation>Escolha uma pasta</translation>
    </message>
</context>
<context>
    <name>files::TFilesPanel</name>
    <message>
        <source>Files Manager</source>
        <translation>Gerenciador de arquivos</translation>
    </message>
    <message>
        <source>View</source>
        <extracomment>File list button: change the list&apos;s view</extracomment>
        <translation>Exibir</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Run</source>
        <extracomment>Button: open the selected file</extracomment>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Salvar como...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Renomear...</translation>
    </message>
    <message>
        <source>Details</source>
        <extracomment>File list view with columns</extracomment>
        <translation>Detalhes</translation>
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
        <translation>Gravar</translation>
    </message>
    <message>
        <source>Stop</source>
        <extracomment>Hotkey action (verb): stop recording</extracomment>
        <translation>Parar</translation>
    </message>
    <message>
        <source>Pause/Resume</source>
        <extracomment>Hotkey action: pause or resume the recording</extracomment>
        <translation>Pausar/Continuar</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <extracomment>Hotkey action: take a still picture</extracomment>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Hotkey %1</source>
        <translation>Tecla de atalho %1</translation>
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
        <translation>Estas teclas de atalho indicam uma tecla que este teclado não tem:
</translation>
    </message>
    <message>
        <source>

Please choose other keys in Keyboard Settings.</source>
        <translation>

Escolha outras teclas em Configurações de teclado.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, so they work only while the window of an X11 program has the focus.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>A área de trabalho não permitiu as teclas de atalho globais do %1, então elas só funcionam enquanto a janela de um programa X11 está em foco.

O programa pedirá novamente à área de trabalho na próxima inicialização.</translation>
    </message>
    <message>
        <source>The desktop did not allow the global hotkeys of %1, and there is no X server to take them from: the hotkeys don&apos;t work in this session.

The program asks the desktop again at its next start.</source>
        <extracomment>%1 is the program&apos;s name</extracomment>
        <translation>A área de trabalho não permitiu as teclas de atalho globais do %1, e não há servidor X de onde obtê-las: as teclas de atalho não funcionam nesta sessão.

O programa pedirá novamente à área de trabalho na próxima inicialização.</translation>
    </message>
</context>
<context>
    <name>ini</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>Não é possível escrever em %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; não é um número inteiro válido</translation>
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
        <translation> Config.  </translation>
    </message>
    <message>
        <source>Keybord</source>
        <extracomment>Toolbar caption of the hotkeys dialog (&quot;Keybord&quot; is the program&apos;s old spelling of &quot;Keyboard&quot;)</extracomment>
        <translation>Teclado</translation>
    </message>
    <message>
        <source>Schedule</source>
        <extracomment>Toolbar caption: the dialog that sets when a recording starts and stops</extracomment>
        <translation>Agenda</translation>
    </message>
</context>
<context>
    <name>ui</name>
    <message>
        <source>Font</source>
        <extracomment>Window title of the font and colour dialog</extracomment>
        <translation>Fonte</translation>
    </message>
    <message>
        <source>&amp;Color:</source>
        <extracomment>Label of the colour swatch in the font dialog; the accelerator must not clash with the font dialog&apos;s own</extracomment>
        <translation>&amp;Cor:</translation>
    </message>
</context>
<context>
    <name>watermark</name>
    <message>
        <source>The watermark is too large to be drawn (%1 x %2 pixels).</source>
        <translation>A marca d&apos;água é grande demais para ser desenhada (%1 x %2 pixels).</translation>
    </message>
    <message>
        <source>Not enough memory to draw the watermark.</source>
        <translation>Memória insuficiente para desenhar a marca d&apos;água.</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Não é possível escrever em %1</translation>
    </message>
    <message>
        <source>The watermark cannot be drawn on a picture of %1 x %2 pixels.</source>
        <translation>A marca d&apos;água não pode ser desenhada em uma imagem de %1 x %2 pixels.</translation>
    </message>
</context>
</TS>
