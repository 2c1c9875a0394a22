#include "gauge/command_table.h"

#include "gauge/gauge_commands.h"
#include "gauge/gauge_commands_other.h"

// Texts are Windows-1252 bytes, descriptions lines joined by CR LF.
const std::array<TCmdVerDefinition, kGaugeCommandCount + 1>& GaugeCommandTable()
{
  static const std::array<TCmdVerDefinition, kGaugeCommandCount + 1> table{{
      {},
      {"Prompt", &TGaugePromptVer1_0::ClassInfo, " ", "1.0", 1, "", "", smIgnoreReply},
      {"Reset", &TGaugeResetVer1_0::ClassInfo, "R", "1.0", 1, "", "", smReconnect},
      {"Softwareversion", &TGaugeVersionVer1_0::ClassInfo, "V", "1.0", 1, "", "", smTransact},
      {"Flash Unlock", &TGaugeFlashUnlockVer1_0::ClassInfo, "U", "1.0", 1, "", "", smTransact},
      {"FlashLock", &TGaugeFlashLockVer1_0::ClassInfo, "FL", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Cal Data", &TGaugeBLGetCalVer1_0::ClassInfo, "*GC", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Set Cal Data", &TGaugeBLSetCalVer1_0::ClassInfo, "*SC", "1.0", 1, "", "", smTransact},
      {"Flash Erase Extern", &TGaugeFlashEraseExternVer1_0::ClassInfo, "*FEE", "1.0", 1, "", "", smTransact},
      {"Flash Erase Intern", &TGaugeFlashEraseInternVer1_0::ClassInfo, "FEI", "1.0", 1, "", "", smReconnect},
      {"Flash Write", &TGaugeFlashWriteVer1_0::ClassInfo, "*FW", "1.0", 1, "", "", smTransact},
      {"Flash Read", &TGaugeFlashReadVer1_0::ClassInfo, "*FR", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Name", &TGaugeBLGetNameVer1_0::ClassInfo, "GN", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Set Name", &TGaugeBLSetNameVer1_0::ClassInfo, "SN", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Serial", &TGaugeBLGetSerialVer1_0::ClassInfo, "GS", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Set Serial", &TGaugeBLSetSerialVer1_0::ClassInfo, "SS", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Date", &TGaugeBLGetDateVer1_0::ClassInfo, "GD", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Set Date", &TGaugeBLSetDateVer1_0::ClassInfo, "SD", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Serialnumber Mode", &TGaugeBLGetModeVer1_0::ClassInfo, "*GM", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Set Serialnumber Mode", &TGaugeBLSetModeVer1_0::ClassInfo, "*SM", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Processor Typ", &TGaugeBLGetTypVer1_0::ClassInfo, "*GT", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Unlock Mode", &TGaugeBLGetUnlockVer1_0::ClassInfo, "GU", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Get Power (ADC`s)", &TGaugeBLGetPowerVer1_0::ClassInfo, "*GP", "1.0", 1, "", "", smTransact},
      {"\"Bootloader\" Set Dispaly Test", &TGaugeBLDisplayTestVer1_0::ClassInfo, "ST", "1.0", 1, "", "", smTransact},
      {"Set `K`ontrast", &TGaugeSetKontrastVer1_0::ClassInfo, "*SK", "1.0", 1, "", "", smTransact},
      {"Set PWM", &TGaugeSetPWMVer1_0::ClassInfo, "*SP", "1.0", 1, "", "", smTransact},
      {"Power Reverse Puls", &TGaugePowerReverseVer1_0::ClassInfo, "PR", "1.0", 1, "", "", smTransact},
      {"Power PWM", &TGaugePowerPWMVer1_0::ClassInfo, "*PP", "1.0", 1, "", "", smTransact},
      {"Power Values", &TGaugePowerValuesVer1_0::ClassInfo, "*PV", "1.0", 1, "", "", smTransact},
      {"Memory Erase", &TGaugeMemoryEraseVer1_0::ClassInfo, "*ME", "1.0", 1, "", "", smTransact},
      {"Memory Write", &TGaugeMemoryWriteVer1_0::ClassInfo, "*MW", "1.0", 1, "", "", smTransact},
      {"Memory Read", &TGaugeMemoryReadVer1_0::ClassInfo, "*MR", "1.0", 1, "", "", smTransact},
      {"Set Bootloader", &TGaugeSetBootloaderVer1_0::ClassInfo, "*SB", "1.0", 1, "", "", smReconnect},
      {"Set Watch", &TGaugeSetWatchVer1_0::ClassInfo, "*SW", "1.0", 1, "", "", smTransact},
      {"Set Info", &TGaugeSetInfoVer1_0::ClassInfo, "*SI", "1.0", 1, "", "", smTransact},
      {"Set Free (Sensor)", &TGaugeSetFreeSensorVer1_0::ClassInfo, "*SF", "1.0", 1, "", "", smTransact},
      {"Get Free (Sensor)", &TGaugeGetFreeSensorVer1_0::ClassInfo, "*GF", "1.0", 1, "", "", smTransact},
      {"Get Error", &TGaugeGetErrorVer1_0::ClassInfo, "*GE", "1.0", 1, "", "", smTransact},
      {"Get Watch", &TGaugeGetWatchVer1_0::ClassInfo, "GW", "1.0", 1, "", "", smTransact},
      {"Display Power", &TGaugeDisplayPowerVer1_0::ClassInfo, "*DP", "1.0", 1, "", "", smTransact},
      {"Display Line", &TGaugeDisplayLineVer1_0::ClassInfo, "*DL", "1.0", 1, "", "", smTransact},
      {"Display BackLight", &TGaugeDisplayBackLightVer1_0::ClassInfo, "*DB", "1.0", 1, "", "", smTransact},
      {"Display Contrast", &TGaugeDisplayContrastVer1_0::ClassInfo, "*DC", "1.0", 1, "", "", smTransact},
      {"EEPROM Init", &TGaugeEEPROMInitVer1_0::ClassInfo, "EI", "1.0", 1, "", "", smTransact},
      {"EEPROM Finit", &TGaugeEEPROMFinitVer1_0::ClassInfo, "EF", "1.0", 1, "", "", smTransact},
      {"EEPROM Write Parameter", &TGaugeEEPROMWriteParamVer1_0::ClassInfo, "*EW", "1.0", 1, "", "", smTransact},
      {"EEPROM Read Parameter", &TGaugeEEPROMReadParamVer1_0::ClassInfo, "*ER", "1.0", 1, "", "", smTransact},
      {"Key", &TGaugeKeyVer1_0::ClassInfo, "*K", "1.0", 1, "", "", smTransact},
      {"Set Event", &TGaugeSetEventVer1_0::ClassInfo, "*SE", "1.0", 1, "", "", smTransact},
      {"Test WatchDog", &TGaugeTestWatchDogVer1_0::ClassInfo, "TW", "1.0", 1, "", "", smTransact},
      {"Test Sound", &TGaugeTestSoundVer1_0::ClassInfo, "*TS", "1.0", 1, "", "", smTransact},
      {"Test LED", &TGaugeTestLEDVer1_0::ClassInfo, "*TL", "1.0", 1, "", "", smTransact},
      {"Reset Error", &TGaugeResetErrorVer1_0::ClassInfo, "RE", "1.0", 1, "", "", smTransact},
      {"FileDefrag", &TGaugeFileDefragVer1_0::ClassInfo, "FD", "1.0", 1, "", "", smTransact},
      {"FileTreeGetInfo(Full)", &TGaugeFileTreeGetInfoVer1_0::ClassInfo, "*FTGI", "1.0", 1, "*C #TF=Full",
       "Ermittelt die Dateisystembelegung.\r\n\"F\"ull = Liefert die Poolstartadressen und Freepointer.", smTransact},
      {"FileTreeGet", &TGaugeFileTreeGetVer1_0::ClassInfo, "*FTG", "1.0", 1, "*S #TFunction *W #TTreeIndex",
       "Ermittelt verschiedene Treepooleigenschaften:\r\n  A[F] = Aktuelles TreeElement\r\n  P[F] = vorausgehende "
       "Element im gleichen Level\r\n  N[F] = nachfolgende Element im gleichen Level\r\n  F[F] = erste Element im "
       "gleichen Level\r\n  L[F] = letzte Element im gleichen Level\r\n  U[F] = zugeh\xF6"
       "rige Element im n\xE4"
       "chsth\xF6"
       "herem Level\r\n  D[F] = erste Element im n\xE4"
       "chsttieferen Level\r\n-> [F] = inkl. Linkelemente",
       smTransact},
      {"FileTreeSession", &TGaugeFileTreeSessionVer1_0::ClassInfo, "*FTS", "1.0", 1, "*B #TFileTreeSessionIndex", "",
       smTransact},
      {"FileTreeRename", &TGaugeFileTreeRenameVer1_0::ClassInfo, "*FTR", "1.0", 1, "*W #TTreeIndex *S #TNewName", "",
       smIgnoreReply},
      {"FileTreeDelete", &TGaugeFileTreeDeleteVer1_0::ClassInfo, "*FTD", "1.0", 1, "*W #TTreeIndex", "", smTransact},
      {"FileTreeInsert", &TGaugeFileTreeInsertVer1_0::ClassInfo, "*FTI", "1.0", 1,
       "*D #X400 #Y520*F #B7 #S1 #TDirectory Open *B #TTyp *B #TLevel *W #TTreeIndex1*W #TTreeIndex2 *W #THandle *S "
       "#W120 #X150 #Y10 #N #TName*S #W120 #X150 #Y50 #N #TUser",
       "Legt ein neues TreeElement im Speicher an.\r\nTyp 1 = Verzeichnis   Typ 2 = Messreihe", smTransact},
      {"File(System)Init", &TGaugeFileInitVer1_0::ClassInfo, "FI", "1.0", 1, "", "", smTransact},
      {"Set PC (Mode)", &TGaugePCModeVer1_0::ClassInfo, "SP", "1.0", 1, "*C #TMode",
       "Dient zum Starten des PC Modes (\xC4"
       "nderungssperre).",
       smIgnoreReply},
      {"FileNewHandle", &TGaugeFileHandleVer1_0::ClassInfo, "*FFH", "1.0", 1, "", "", smTransact},
      {"FileNew", &TGaugeFileNewVer1_0::ClassInfo, "*FFN", "1.0", 1, "*B #TTyp *W #THandle",
       "Dateitypen:\r\n2 = Batch(Messwerte)\r\n3 = BatchParam\r\n4 = SensorParam", smIgnoreReply},
      {"FileOpen", &TGaugeFileOpenVer1_0::ClassInfo, "*FFO", "1.0", 1, "*B #TTyp *W #THandle",
       "Dateitypen:\r\n2 = Batch(Messwerte)\r\n3 = BatchParam\r\n4 = SensorParam", smTransact},
      {"FileClose", &TGaugeFileCloseVer1_0::ClassInfo, "*FFC", "1.0", 1, "", "", smIgnoreReply},
      {"FilePosition", &TGaugeFilePositionVer1_0::ClassInfo, "*FFP", "1.0", 1, "", "", smTransact},
      {"FileRead", &TGaugeFileReadVer1_0::ClassInfo, "*FFR", "1.0", 1, "*B #TSize", "", smTransact},
      {"FileWrite", &TGaugeFileWriteVer1_0::ClassInfo, "*FFW", "1.0", 1, "", "", smTransact},
      {"FileEmpty", &TGaugeFileEmptyVer1_0::ClassInfo, "*FFE", "1.0", 1, "", "", smTransact},
      {"FileDelete", &TGaugeFileDeleteVer1_0::ClassInfo, "*FFD", "1.0", 1, "*B #TFileTyp *W #THandle", "",
       smIgnoreReply},
      {"FileParamRead", &TGaugeFileParamReadVer1_0::ClassInfo, "*FPR", "1.0", 1,
       "*D #X400 #Y390*C #TTyp *B #TParameter Number *B #TParameter Index",
       "B = BatchParam\r\nS = SystemParam\r\nN = Lesen der folgenden Bytes", smTransact},
      {"FileParamWrite", &TGaugeFileParamWriteVer1_0::ClassInfo, "*FPW", "1.0", 1,
       "*D #X400 #Y390*B #TParameter Number *B #TParameter Index *H #TData",
       "B = BatchParam\r\nS = SystemParam\r\nN = Schreiben der folgenden Bytes", smIgnoreReply},
      {"Get Info", &TGaugeGetInfoVer1_0::ClassInfo, "G", "1.0", 1, "*D #X400 #Y390*C #TDeviceTyp *C #TInfo",
       "Dient zum Lesen von Ger\xE4"
       "teinformationen:\r\nDeviceTyp =  G->Gauge  S->Sensor\r\nB = Bootloadername (nur Gauge)\r\nN = Name\r\nS = "
       "Seriennummer\r\nH = Hardwareversion\r\nV = Softwareversion\r\nD = Datensatzversion (nur Sensor)\r\nC = "
       "Kommunikationsprozessor (nur Gauge)\r\nP = Produktionsdatum (nur Gauge)\r\nT = Targetnamen (nur Sensor)",
       smTransact},
      {"File Batch Quick \"Info\"", &TGaugeFileBatchQuickInfoVer1_0::ClassInfo, "*FBQ", "1.0", 1,
       "*D #X400 #Y390*C #TTyp",
       "Dient zum Lesen von Batchinformationen:\r\nD = Datum\r\nU = User\r\nV = Messwerte\r\nS = Sensor", smTransact},
      {"FileAccess\"Table\"", &TGaugeFileAccessTableVer1_0::ClassInfo, "*FA", "1.0", 1,
       "*D #X400 #Y390*C #TAction *B #TFileTyp *W #THandle(Index)",
       "Dient zum Umgang mit der FAT:\r\nO = Open\r\nC = Close\r\nR = Refresh\r\nE = Element lesen\r\nG = Sektor "
       "ermitteln",
       smTransact},
      {"FileBatch", &TGaugeFileBatchVer1_0::ClassInfo, "*FB", "1.0", 1, "*D #X400 #Y390*C #TAction ",
       "Dient zum Umgang mit der aktuellen Me\xDF"
       "reihe:\r\nO = Open\r\nC = Close\r\nI = Info",
       smTransact},
      {"GetValue", &TGaugeGetValueVer1_0::ClassInfo, "*GV", "1.0", 1, "", "", smTransact},
  }};
  return table;
}

const std::array<TErrorDefinition, kGaugeErrorHigh + 1>& GaugeErrorTable()
{
  static const std::array<TErrorDefinition, kGaugeErrorHigh + 1> table{{
      {'1', "Flash-Schreibfehler !!!"},
      {'2', "Parameter nicht gefunden !!!"},
      {'3', "Speicher voll !!!"},
      {'P', "Funktionsausführungsfehler !!!"},
  }};
  return table;
}
