package main

type Node struct {
	ID   string
	Deps []*Node
}

type Stack struct{ items []int }

func (s *Stack) Push(v int) { s.items = append(s.items, v) }
func (s *Stack) Pop() (v int, ok bool) {
	if len(s.items) == 0 {
		return 0, false
	}
	v = s.items[len(s.items)-1]
	s.items = s.items[:len(s.items)-1]
	return v, true
}

type Named interface{ Name() string }
type A struct{ n string }

func (a A) Name() string { return "A:" + a.n }

type B struct {
	A
	extra int
}

type Celsius float64

func (c Celsius) String() string { return "C" }

func divmod(a, b int) (q, r int) {
	defer func() {
		if e := recover(); e != nil {
			q, r = -1, -1
		}
	}()
	return a / b, a % b
}

func counter() (func() int, func()) {
	c := 0
	return func() int { return c }, func() { c++ }
}

func Main() {
	s := &Stack{}
	for i := range 5 {
		s.Push(i * i)
	}
	v, ok := s.Pop()
	println(v, ok, len(s.items), cap(s.items))
	a := []int{1, 2, 3}
	b := a[:2]
	b = append(b, 10)
	println(a[2], len(b), cap(b))
	b = append(b, 11)
	b[0] = 99
	println(a[0], len(b), cap(b))
	var x uint8 = 250
	x += 10
	var y int16 = -32768
	y = -y
	println(x, y, 7/-2, 7%-2, -7>>1, ^5, 5&^3)
	q, r := divmod(7, 0)
	println(q, r)
	get, inc := counter()
	inc()
	inc()
	println(get())
	var n Named = B{A{"x"}, 1}
	println(n.Name())
	if bb, ok := n.(B); ok {
		println(bb.n, bb.extra)
	}
	m := map[string][]int{}
	m["a"] = append(m["a"], 1, 2)
	m["b"] = nil
	println(len(m), len(m["a"]), m["b"] == nil)
	nodes := []*Node{{ID: "a"}, {ID: "b"}}
	nodes[1].Deps = append(nodes[1].Deps, nodes[0])
	println(nodes[1].Deps[0] == nodes[0], nodes[1].Deps[0].ID)
	arr := [3]int{1, 2, 3}
	arr2 := arr
	arr2[0] = 100
	sl := arr[:]
	sl[1] = 50
	println(arr[0], arr[1], arr2[0], len(arr))
	str := "héllo"
	println(len(str), str[1], str[1:3] == "é", string(str[0]))
	var fs []func() int
	for i := range 3 {
		fs = append(fs, func() int { return i * 10 })
	}
	for _, f := range fs {
		print(f(), " ")
	}
	println()
	total := 0
L:
	for i := 0; ; i++ {
		switch {
		case i%2 == 0:
			continue
		case i > 7:
			break L
		}
		total += i
	}
	println(total)
	const huge = 1 << 62
	println(huge/(1<<60), float64(huge) > 1e18)
	var c Celsius = 3.5
	var iface any = c
	switch t := iface.(type) {
	case interface{ String() string }:
		println("stringer", t.String())
	default:
		println("other")
	}
	bs := []byte("abc")
	bs = append(bs, "de"...)
	println(string(bs))
	println(copy(bs, "zz"), string(bs))
	var p *Node
	func() {
		defer func() { println("recovered:", recover() != nil) }()
		println(p.ID)
	}()
	mm := map[[2]int]string{{1, 2}: "x"}
	println(mm[[2]int{1, 2}])
	println(min(3, 1, 2), max("a", "b"), min(2.5, 1.0))
}
