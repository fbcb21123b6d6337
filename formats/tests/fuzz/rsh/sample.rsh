"v3.5.9"
2,0
"q1.tlx",":car.grp:"
"HISTORIC",0
0.45,0.6,0.03,0.25
1
"q2.tlx",":"
"HISTORIC",1
"STACKING OPTION",0
"LIVE VOTES COLOUR",-1
"LEGEND SETTINGS",3,#FALSE#,"Arial",10,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#
"lastyear.rec","q2","05/12/2025","14:10:00","Last year",12632256
0.45,0.6,0.52,0.25
1
0
"autostart=False"
#FALSE#
