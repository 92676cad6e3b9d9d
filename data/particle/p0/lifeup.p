name: rise
- Delay -
active: false
- Duration -
lowMin: 400
lowMax: 400
- Count -
min: 0
max: 28
- Emission -
lowMin: 60
lowMax: 60
highMin: 60
highMax: 60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 700
lowMax: 1000
highMin: 700
highMax: 1000
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: false
- Y Offset -
active: false
- Spawn Shape -
shape: ellipse
edges: false
side: both
- Spawn Width -
lowMin: 60
lowMax: 60
highMin: 60
highMax: 60
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Spawn Height -
lowMin: 36
lowMax: 36
highMin: 36
highMax: 36
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Scale -
lowMin: 10
lowMax: 14
highMin: 3
highMax: 3
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 60
lowMax: 110
highMin: 20
highMax: 20
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Angle -
active: true
lowMin: 80
lowMax: 100
highMin: 80
highMax: 100
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Rotation -
active: true
lowMin: 0
lowMax: 0
highMin: -180
highMax: 180
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Wind -
active: false
- Gravity -
active: false
- Tint -
colorsCount: 6
colors0: 1
colors1: 1
colors2: 1
colors3: 0.35
colors4: 1
colors5: 0.4
timelineCount: 2
timeline0: 0
timeline1: 1
- Transparency -
lowMin: 0
lowMax: 0
highMin: 1
highMax: 1
relative: false
scalingCount: 4
scaling0: 0
scaling1: 1
scaling2: 1
scaling3: 0
timelineCount: 4
timeline0: 0
timeline1: 0.2
timeline2: 0.7
timeline3: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
cross.png


name: flash
- Delay -
active: false
- Duration -
lowMin: 20
lowMax: 20
- Count -
min: 0
max: 1
- Emission -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 250
lowMax: 250
highMin: 250
highMax: 250
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: false
- Y Offset -
active: false
- Spawn Shape -
shape: point
- Spawn Width -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Spawn Height -
lowMin: 0
lowMax: 0
highMin: 0
highMax: 0
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Scale -
lowMin: 36
lowMax: 36
highMin: 60
highMax: 60
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: false
- Angle -
active: true
lowMin: 0
lowMax: 360
highMin: 0
highMax: 360
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Rotation -
active: false
- Wind -
active: false
- Gravity -
active: false
- Tint -
colorsCount: 3
colors0: 0.35
colors1: 1
colors2: 0.4
timelineCount: 1
timeline0: 0
- Transparency -
lowMin: 0
lowMax: 0
highMin: 1
highMax: 1
relative: false
scalingCount: 2
scaling0: 1
scaling1: 0
timelineCount: 2
timeline0: 0
timeline1: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
flare.png
