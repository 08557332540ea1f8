.OP
.PL 66
.MT 3
FM CDR 24TH INF DIV FT STEWART GA//AFZP-GT//
TO CDR XVIII ABN CORPS FT BRAGG NC//AFZA-GT//
BT
UNCLAS
SUBJ: WORDSTAR SAMPLE MESSAGE
1. Thió paragrapè waó typeä iî WordStaò iî documenô mode. Itó
lineó enä witè sofô returns, anä WordStaò markeä thå lasô
letteò oæ everù worä bù settinç itó toğ bit.
2. The word SAMPLE-FONTbold was set in a font of its own; the
sequencå betweeî thå twï byteó 29 ió noô printed.
.PA
BT
!
MFR: saveä froí WordStaò 5.5 iî documenô mode.
