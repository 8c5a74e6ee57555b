package main

type Pt struct{ X, Y int }

func (p Pt) Sum() int     { return p.X + p.Y }
func (p *Pt) Scale(k int) { p.X *= k; p.Y *= k }

type Summer interface{ Sum() int }

type Wrap struct {
	*Pt
	Tag string
}

type Err struct{ msg string }

func (e *Err) Error() string { return "err: " + e.msg }

func find(xs []string, s string) (int, error) {
	for i, x := range xs {
		if x == s {
			return i, nil
		}
	}
	return -1, &Err{s}
}

func apply(fs map[string]func(int) int, order []string, v int) int {
	for _, k := range order {
		v = fs[k](v)
	}
	return v
}

func Main() {
	sum := Pt.Sum
	scale := (*Pt).Scale
	p := Pt{1, 2}
	scale(&p, 3)
	println(sum(p), p.X, p.Y)
	var s Summer = &p
	println(s.Sum())
	w := Wrap{&Pt{5, 6}, "t"}
	w.Scale(2)
	println(w.Sum(), w.X)
	f := w.Sum
	w.X = 100
	println(f())
	_, err := find([]string{"a"}, "b")
	if err != nil {
		println(err.Error())
	}
	if e, ok := err.(*Err); ok {
		println("is *Err", e.msg)
	}
	i, err := find([]string{"a", "b"}, "b")
	println(i, err == nil)
	fs := map[string]func(int) int{
		"double": func(x int) int { return x * 2 },
		"inc":    func(x int) int { return x + 1 },
	}
	println(apply(fs, []string{"inc", "double", "inc"}, 3))
	grid := [][]int{{1, 2}, {3, 4}}
	grid[1] = append(grid[1], 5)
	cp := make([][]int, len(grid))
	copy(cp, grid)
	cp[0][0] = 9
	println(grid[0][0], len(cp[1]))
	type local struct {
		a []int
		m map[string]int
	}
	var l local
	println(l.a == nil, l.m == nil, len(l.m))
	l.a = append(l.a, 1)
	println(len(l.a))
	var iface any = Pt{1, 1}
	var iface2 any = Pt{1, 1}
	println(iface == iface2)
	vals := []any{1, "a", 2.5, nil, Pt{}, &p, true, uint8(3)}
	for _, v := range vals {
		switch x := v.(type) {
		case int, uint8:
			print("int-ish ")
		case string:
			print("string:", x, " ")
		case float64:
			print("float ")
		case nil:
			print("nil ")
		case Summer:
			print("summer:", x.Sum(), " ")
		default:
			print("other ")
		}
	}
	println()
	n := 0
	for i := 0; i < 10; i++ {
		if i%3 == 0 {
			continue
		}
		if i > 7 {
			break
		}
		n += i
	}
	println(n)
	x := 10
	ptr := &x
	pp := &ptr
	**pp = 20
	println(x, *ptr == 20)
	const c = 'a' + 1
	var r rune = c
	println(string(r), c)
	str := ""
	for i := 0; i < 3; i++ {
		str += string(rune('x' + i))
	}
	println(str, len(str))
	defer println("deferred last")
	func() {
		defer func() {
			r := recover()
			println("inner recovered:", r.(string))
		}()
		panic("oops")
	}()
	println("after")
}
