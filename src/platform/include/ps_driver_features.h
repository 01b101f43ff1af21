// Installable-option features of the PostScript driver's printer description and the option
// keywords the plug-ins test, read with DrvGetDriverSetting as 8-bit text and compared whole
// and case-sensitively.
#pragma once

// Printer model.
inline constexpr char kFeaturePrnModel[] = "PrnModel";
inline constexpr char kPrnModelT840P[] = "T840P";
inline constexpr char kPrnModelT610P[] = "T610P";
inline constexpr char kPrnModelT735P[] = "T735P";
inline constexpr char kPrnModelT720[] = "T720";

// Paper-feed cabinets.
inline constexpr char kFeaturePaperSources[] = "PaperSources";
inline constexpr char kPaperSourcesRK140[] = "RK140";
inline constexpr char kPaperSourcesRK240[] = "RK240";
inline constexpr char kPaperSourcesRK440[] = "RK440";
inline constexpr char kPaperSourcesRK150[] = "RK150";
inline constexpr char kPaperSourcesRK250[] = "RK250";
inline constexpr char kPaperSourcesRK450[] = "RK450";

// Finishers ("None" when there is none).
inline constexpr char kFeatureFinisher[] = "Finisher";
inline constexpr char kFinisherWX308[] = "WX308";
inline constexpr char kFinisherNB902[] = "NB902";
inline constexpr char kFinisherWX404[] = "WX404";
inline constexpr char kFinisherWX302[] = "WX302";
inline constexpr char kFinisherWX319[] = "WX319";
inline constexpr char kFinisherYR902[] = "YR902";
inline constexpr char kFinisherWX319CB[] = "WX319CB";
inline constexpr char kFinisherYR902CB[] = "YR902CB";

// Punch unit, mail-bin kit, saddle kit.
inline constexpr char kFeaturePunchUnit[] = "PunchUnit";
inline constexpr char kPunchUnitInstalled[] = "Installed";
inline constexpr char kFeatureMailBinKit[] = "MailBinKit";
inline constexpr char kFeatureSaddleKit[] = "SaddleKit";
inline constexpr char kOptionTrue[] = "True";

// Punch holes: a decimal number whose bits 0, 1 and 2 stand for 2, 3 and 4 holes.
inline constexpr char kFeaturePunchHole[] = "PunchHole";

// Duplex unit: "None" or "False" mean absent.
inline constexpr char kFeatureOptionalDuplexer[] = "OptionalDuplexer";
inline constexpr char kOptionNone[] = "None";
inline constexpr char kOptionFalse[] = "False";

// Hard disk: "True" means present.
inline constexpr char kFeatureHardDisk[] = "HardDisk";
