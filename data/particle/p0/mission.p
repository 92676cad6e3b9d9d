name: band
- Delay -
active: false
- Duration -
lowMin: 1500
lowMax: 1500
- Count -
min: 0
max: 80
- Emission -
lowMin: 50
lowMax: 50
highMin: 50
highMax: 50
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life -
lowMin: 800
lowMax: 1200
highMin: 800
highMax: 1200
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Life Offset -
active: false
- X Offset -
active: true
lowMin: -240
lowMax: -240
highMin: -240
highMax: -240
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Y Offset -
active: false
- Spawn Shape -
shape: line
- Spawn Width -
lowMin: 480
lowMax: 480
highMin: 480
highMax: 480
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
lowMin: 10
lowMax: 16
highMin: 2
highMax: 2
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Velocity -
active: true
lowMin: 10
lowMax: 40
highMin: 0
highMax: 0
relative: false
scalingCount: 2
scaling0: 0
scaling1: 1
timelineCount: 2
timeline0: 0
timeline1: 1
- Angle -
active: true
lowMin: 60
lowMax: 120
highMin: 60
highMax: 120
relative: false
scalingCount: 1
scaling0: 1
timelineCount: 1
timeline0: 0
- Rotation -
active: true
lowMin: 0
lowMax: 0
highMin: 180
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
colors3: 1
colors4: 0.8
colors5: 0.2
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
star.png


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
lowMin: 900
lowMax: 900
highMin: 900
highMax: 900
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
lowMin: 144
lowMax: 144
highMin: 240
highMax: 240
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
colors1: 0.8
colors2: 0.2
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
