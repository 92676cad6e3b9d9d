name: marker
- Delay -
active: false
- Duration -
lowMin: 600
lowMax: 600
- Count -
min: 0
max: 3
- Emission -
lowMin: 4
lowMax: 4
highMin: 4
highMax: 4
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 500
lowMax: 500
highMin: 500
highMax: 500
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
lowMin: 80
lowMax: 80
highMin: 30
highMax: 30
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
colors0: 1
colors1: 0.2
colors2: 0.1
timelineCount: 1
timeline0: 0
- Transparency -
lowMin: 0
lowMax: 0
highMin: 1
highMax: 1
relative: false
scalingCount: 3
scaling0: 0
scaling1: 1
scaling2: 0.3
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
ring.png


name: cross
- Delay -
active: false
- Duration -
lowMin: 600
lowMax: 600
- Count -
min: 1
max: 2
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
lowMin: 600
lowMax: 600
highMin: 600
highMax: 600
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
lowMin: 28
lowMax: 28
highMin: 28
highMax: 28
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
active: true
lowMin: 0
lowMax: 0
highMin: 90
highMax: 90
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
colorsCount: 3
colors0: 1
colors1: 0.2
colors2: 0.1
timelineCount: 1
timeline0: 0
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
attached: true
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
cross.png
