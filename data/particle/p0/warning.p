name: pulse
- Delay -
active: false
- Duration -
lowMin: 2400
lowMax: 2400
- Count -
min: 0
max: 6
- Emission -
lowMin: 2.5
lowMax: 2.5
highMin: 2.5
highMax: 2.5
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 800
lowMax: 800
highMin: 800
highMax: 800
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
active: true
lowMin: -300
lowMax: -300
highMin: -300
highMax: -300
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Spawn Shape -
shape: line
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
lowMin: 600
lowMax: 600
highMin: 600
highMax: 600
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Scale -
lowMin: 160
lowMax: 160
highMin: 220
highMax: 220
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
highMin: 0.9
highMax: 0.9
relative: false
scalingCount: 3
scaling0: 0
scaling1: 1
scaling2: 0
timelineCount: 3
timeline0: 0
timeline1: 0.5
timeline2: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
flare.png


name: sign
- Delay -
active: false
- Duration -
lowMin: 2400
lowMax: 2400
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
lowMin: 800
lowMax: 800
highMin: 800
highMax: 800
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
lowMin: 70
lowMax: 70
highMin: 90
highMax: 90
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
scalingCount: 4
scaling0: 0
scaling1: 1
scaling2: 1
scaling3: 0
timelineCount: 4
timeline0: 0
timeline1: 0.3
timeline2: 0.7
timeline3: 1
- Options -
attached: false
continuous: false
aligned: false
additive: true
behind: false
- Image Path -
arrow.png
