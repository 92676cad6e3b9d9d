name: glow
- Delay -
active: false
- Duration -
lowMin: 500
lowMax: 500
- Count -
min: 1
max: 4
- Emission -
lowMin: 6
lowMax: 6
highMin: 6
highMax: 6
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 300
lowMax: 300
highMin: 300
highMax: 300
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
lowMin: 28.8
lowMax: 28.8
highMin: 28.8
highMax: 28.8
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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
colors0: 1
colors1: 0.2
colors2: 0.1
timelineCount: 1
timeline0: 0
- Transparency -
lowMin: 0
lowMax: 0
highMin: 0.6
highMax: 0.6
relative: false
scalingCount: 3
scaling0: 0
scaling1: 1
scaling2: 0
timelineCount: 3
timeline0: 0
timeline1: 0.3
timeline2: 1
- Options -
attached: true
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
flare.png


name: core
- Delay -
active: false
- Duration -
lowMin: 500
lowMax: 500
- Count -
min: 1
max: 6
- Emission -
lowMin: 14
lowMax: 14
highMin: 14
highMax: 14
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 220
lowMax: 220
highMin: 220
highMax: 220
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
lowMin: 18
lowMax: 18
highMin: 18
highMax: 18
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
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
colors0: 1
colors1: 1
colors2: 1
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
scaling1: 0.6
timelineCount: 2
timeline0: 0
timeline1: 1
- Options -
attached: true
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
dot.png


name: trail
- Delay -
active: false
- Duration -
lowMin: 500
lowMax: 500
- Count -
min: 0
max: 30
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
lowMin: 180
lowMax: 260
highMin: 180
highMax: 260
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
lowMin: 7.2
lowMax: 7.2
highMin: 7.2
highMax: 7.2
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Spawn Height -
lowMin: 7.2
lowMax: 7.2
highMin: 7.2
highMax: 7.2
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Scale -
lowMin: 12.6
lowMax: 12.6
highMin: 1
highMax: 1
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
colorsCount: 6
colors0: 1
colors1: 0.2
colors2: 0.1
colors3: 1
colors4: 1
colors5: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Transparency -
lowMin: 0
lowMax: 0
highMin: 1
highMax: 1
relative: false
scalingCount: 3
scaling0: 1
scaling1: 1
scaling2: 0
timelineCount: 3
timeline0: 0
timeline1: 0.6
timeline2: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
dot.png
