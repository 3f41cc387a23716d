#pragma once
#include <QString>
#include <QtGlobal>

// The capture component's enumerations; the enumerator values are what callers store and pass.
enum TVideoSource { vs_VideoCaptureDevice = 0, vs_VideoFileOrURL = 1 };
enum TCompressionMode { cm_NoCompression = 0, cm_CompressOnTheFly = 1, cm_CompressAfterRecording = 2 };
enum TCompressionType { ct_Video = 0, ct_Audio = 1, ct_AudioVideo = 2 };
enum TFrameCaptureDest { fc_TBitmap = 0, fc_BmpFile = 1, fc_JpegFile = 2, fc_Clipboard = 3 };
enum TDialog { dlg_VideoDevice = 0, dlg_VideoCompressor = 1, dlg_AudioCompressor = 2, dlg_StreamConfig = 3,
               dlg_H264Compressor = 4 /* the quality of MP4 and MKV recordings */ };
enum TDeviceKind { dk_VideoDevice = 0, dk_AudioDevice = 1 };
enum TArrivalKind { ak_Arrival = 0, ak_Removal = 1 };

// Why a recording ended early. The recording is finished into a playable file in every case.
enum TRecordingError {
    re_None = 0,
    re_DeviceLost,        // the camera went away (unplugged, test camera ended)
    re_CannotOpenOutput,  // the file could not be created or the encoders could not be opened
    re_WriteFailed,       // a write to the file failed (I/O error, file size limit)
    re_DiskFull,          // no space left on the device or quota exceeded
};
QString recordingErrorText(TRecordingError error);
