"v3.5.9"
1,1
"q1.tlx",":a.grp:b.grp:"
"HISTORIC",2
"STACKING OPTION",1
"LIVE VOTES COLOUR",255
"LEGEND SETTINGS",2,#TRUE#,"Tahoma",11,#TRUE#,#FALSE#,255,#TRUE#,#FALSE#
"/t/a.rec","q1","01/03/2026","09:00:00","Board ""A""",255
"/t/b.rec","q1","02/03/2026","10:00:00","B",-1
1,1,0,0
0
0
"autostart=True"
#TRUE#
"LEGEND SETTINGS",1,3,#TRUE#,255,#FALSE#,"Arial",10,#TRUE#,#FALSE#,#TRUE#
